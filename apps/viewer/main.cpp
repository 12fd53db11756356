#include "viewer/viewer_startup.h"

#include <QApplication>
#include <QImageReader>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt refuses pictures above 128 MB by default, which today's phone photos pass; the
    // pictures are shrunk to the page once they are read.
    QImageReader::setAllocationLimit(512);
    return quorelle::viewer::RunViewerProgram(app);
}
