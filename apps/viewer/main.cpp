#include "viewer/viewer_startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return quorelle::viewer::RunViewerProgram(app);
}
