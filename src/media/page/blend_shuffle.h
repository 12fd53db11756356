#pragma once

namespace quorelle::media {

class PageBuildHost;

/// Mixes the places of the shown page's shuffle set ([Side<n>] BLObjects) when the project
/// allows it ([Project] DoBlend): each listed object takes the stored place of another and
/// keeps it in the learner's run-time document, so a highlight or an animation that puts the
/// object back finds its new place.
void ShuffleBlendObjects(PageBuildHost &host);

} // namespace quorelle::media
