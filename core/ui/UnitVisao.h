#pragma once
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QToolButton;

// The text viewer "Visualizador Morlest": a read-only text (font size from "fonte.INI"),
// the system's printers to print it on, and saving it as a rich-text ".doc" file.
// Created, filled with setText, shown modally and freed by its caller.
class TFormVisao : public QDialog {
    Q_OBJECT
public:
    explicit TFormVisao(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    int fontSize() const;

    // The commands of the title panel; print and save report their errors in a message box.
    // Without a name, save asks for one in a save dialog.
    void print();
    bool saveTo(const QString& chosenName);
    void save();

    QComboBox* printerList() const { return m_printers; }

private:
    QComboBox* m_printers = nullptr;
    QPlainTextEdit* m_text = nullptr;
};
