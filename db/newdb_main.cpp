// salon-newdb PATH: creates the supplied database at PATH (a file, or "host:file").
#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly one argument besides the program name; exit code 2 marks wrong usage, 1 a refused or
    // failed creation.
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: salon-newdb CAMINHO_DO_BANCO\n");
        return 2;
    }
    const QString path = args[1];
    // A path containing ':' is taken as host:file, so it is neither checked for existence nor
    // given a local folder.
    if (!path.contains(':') && QFileInfo::exists(path)) {
        std::fprintf(stderr, "O banco %s já existe; nada foi alterado.\n", qPrintable(path));
        return 1;
    }
    if (!path.contains(':'))
        QDir().mkpath(QFileInfo(path).absolutePath());
    // The user and password come from the saved connection settings, not from the command line.
    const ConnectionSettings s = ConnectionSettings::load();
    try {
        CreateSuppliedDatabase(path, s.user, s.password);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Banco criado: %s\n", qPrintable(path));
    return 0;
}
