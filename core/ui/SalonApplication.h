#pragma once
#include <QApplication>

#include <exception>

// The program's application object. Every event of every window is delivered through it, so
// it is the one place where an error a handler did not catch is stopped before it reaches
// the toolkit's event loop (which would end the program): the user is told in the program's
// words (a server that is away or a refused password as the connection-failure window says
// them, another refusal with the database's short reason) and the window and the program go
// on.
class SalonApplication : public QApplication {
public:
    SalonApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // How many errors handlers let through since the start: each one is a handler to mend.
    static int EscapedErrors();

private:
    void tell(const QString& text);
};

// What the user reads for an error no handler caught: a database refusal in the program's
// words, anything else as the system's own failure, never the internal text.
QString EscapedErrorText(const std::exception* e);
