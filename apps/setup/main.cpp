/*
 * Passes the command-line arguments, without the program name, to SetupProgram under a
 * QCoreApplication.
 */
#include "installer/run_form.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorelle"));
    return quorelle::installer::SetupProgram(QCoreApplication::arguments().mid(1));
}
