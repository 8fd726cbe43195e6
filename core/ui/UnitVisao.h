#pragma once
#include "core/ui/ThemedForm.h"

class QComboBox;
class QPlainTextEdit;
class QToolButton;

// The text viewer "Visualizador Morlest": a read-only text in the monospace font of text
// output at the size of "fonte.INI", the system's printers to print it on, and saving it as
// a rich-text ".doc" file. Created, filled with setText, shown modally and freed by its
// caller; its close button or Escape closes it. Widgets: "ComboBoxPrinters" (the printers, first selected), "SpeedButtonPrint",
// "SpeedButtonSave" on the title band; "RichEdit1" the text.
class TFormVisao : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormVisao(QWidget* parent = nullptr);

    void setText(const QString& text);
    // What the text is, as a failed print names it ("o cupom" unless told).
    void setDocumentName(const QString& name) { m_documentName = name; }
    QString text() const;
    int fontSize() const;

    // Prints the text on the printer selected in the list, as one job, in the text's font.
    // A failure is shown in the platform's message box.
    void print();
    // Writes the text as RTF under the chosen name (".doc" appended unless it already ends
    // so); a failure is shown in the platform's message box and answers false.
    bool saveTo(const QString& chosenName);
    // Asks for the name in a save dialog ("Arquivo Word (*.Doc)"); cancelling does nothing.
    void save();

    QComboBox* printerList() const { return m_printers; }
    QPlainTextEdit* textArea() const { return m_text; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* m_printers = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QString m_documentName = QStringLiteral("o cupom");
};
