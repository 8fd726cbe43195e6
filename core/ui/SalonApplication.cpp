#include "core/ui/SalonApplication.h"

#include "core/data/Sql.h"
#include "core/ui/uMensagem.h"

#include <cstdio>

namespace {
int& escapedErrors()
{
    static int count = 0;
    return count;
}
}

SalonApplication::SalonApplication(int& argc, char** argv) : QApplication(argc, argv) {}

int SalonApplication::EscapedErrors()
{
    return escapedErrors();
}

QString EscapedErrorText(const std::exception* e)
{
    if (const auto* db = dynamic_cast<const DatabaseError*>(e)) {
        // A lost server or a refused password already reads as the connection-failure window
        // says it, with what to do.
        if (db->connectionLost)
            return db->text();
        return QStringLiteral("A operação não foi concluída:\r\n") + ShortReason(*db);
    }
    return QStringLiteral("A operação não foi concluída: ocorreu um erro no programa.");
}

bool SalonApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ++escapedErrors();
        // The internal text goes to the log only (a refusal's text holds no secret).
        if (const auto* db = dynamic_cast<const DatabaseError*>(&e))
            std::fprintf(stderr, "salon: error not handled by the window: %s\n", qPrintable(db->detail()));
        else
            std::fprintf(stderr, "salon: error not handled by the window: %s\n", e.what());
        tell(EscapedErrorText(&e));
    } catch (...) {
        ++escapedErrors();
        std::fprintf(stderr, "salon: error not handled by the window\n");
        tell(EscapedErrorText(nullptr));
    }
    return false;
}

void SalonApplication::tell(const QString& text)
{
    ShowMessageForm(QStringLiteral("ATENÇÃO"), text, QStringLiteral("1"), QStringLiteral("1"), activeWindow());
}
