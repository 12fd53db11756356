#pragma once

#include <memory>

namespace quorelle::media {
class DragHost;
}

namespace quorelle::editor {

class TMainForm;

/// The editor's answers to the shared test-mode drag and drop (`media::DragObjectInTestMode`,
/// `media::DropDraggedObject`), on the main window's page.
std::unique_ptr<media::DragHost> MakeEditorDragHost(TMainForm &form);

/// A press on an object in test mode is pending (set by the object press, cleared by its
/// release, a grip or a memory turn).
bool TestDragActive();
void setTestDragActive(bool active);

} // namespace quorelle::editor
