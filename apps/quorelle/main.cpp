#include "editor/mainwindow/run_editor.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return quorelle::editor::RunEditor();
}
