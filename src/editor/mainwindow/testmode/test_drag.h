#pragma once

class QWidget;

namespace quorelle::editor {

class TMainForm;

/// The editor's test-mode drag and drop: the shared drag on the main window's page.
void DragObjectInTestMode(TMainForm &form, QWidget *control, int x, int y);
void DropDraggedObject(TMainForm &form, QWidget *control);

} // namespace quorelle::editor
