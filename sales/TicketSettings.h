#pragma once
#include <QString>
#include <QStringList>

// "setup.INI": twenty lines of receipt and ticket settings, addressed by line number. The
// checkout's receipt and the cash closing report read it each time they print, so a saved
// change applies to the next receipt.
//
//   0  "Tx Opcional"         8  "15"                    16 cash-drawer command on "N"
//   1  service fee % "10"    9  paper feed lines "7"    17 its text "#27 + #118 + #140"
//   2  cover charge "5,00"   10 message line 1          18 "Utiliza Gaveta" "N"
//   3-7 yes/no flags "S"     11 message line 2          19 font size "8"
//   (6: print the receipt)   12-14 printer kind indexes "0"
//                            15 printer name, "Visualizar" or "Nao Imprimir" (empty)
class TicketSettings {
public:
    static constexpr int kLineCount = 20;
    enum Line {
        OptionalFee = 0,
        ServiceFee = 1,
        CoverCharge = 2,
        PrintReceipt = 6,
        PaperFeed = 9,
        Message1 = 10,
        Message2 = 11,
        PrinterKind1 = 12,
        PrinterKind2 = 13,
        PrinterKind3 = 14,
        Printer = 15,
        DrawerEnabled = 16,
        DrawerCommand = 17,
        UseDrawer = 18,
        FontSize = 19,
    };

    // The printer choices beside the installed printers.
    static inline const QString kNoPrint = QStringLiteral("Nao Imprimir");
    static inline const QString kPreview = QStringLiteral("Visualizar");

    // "c:\Morlest\varar\setup.INI" under the program's root folder.
    static QString filePath();
    static QString defaultLine(int index);
    // Items of the printer-kind lists of lines 12 to 14 (line 12 has one more).
    static QStringList printerKinds(int line);
    // "5" to "14".
    static QStringList fontSizes();

    // Field rules: a yes/no field left with anything but "S" or "N" becomes "S"; the fee
    // fields must be numbers, else "0"; the paper feed must be a whole number, else "7".
    static QString yesNoOrYes(const QString& text);
    static QString numberOrZero(const QString& text);
    static QString wholeOrSeven(const QString& text);
    static bool isYesNoLine(int index);

    // Every line at its default.
    TicketSettings();

    // Reads the file; a missing file keeps the defaults (false), a line the file lacks is empty.
    bool load(const QString& path = filePath());
    // Applies the saving rules and writes the twenty lines, replacing the file. False with
    // the reason in *error when it cannot be written.
    bool save(QString* error = nullptr, const QString& path = filePath());

    QString line(int index) const;
    void setLine(int index, const QString& value);
    const QStringList& lines() const { return m_lines; }

    // A printer-kind line as an item index of its list (0 when not a valid index).
    int printerKindIndex(int line) const;

    // What the readers use.
    bool printReceipt() const;           // line 6 is "S"
    int paperFeedLines() const;          // line 9, 7 when not a whole number
    QString messageLine1() const;        // line 10
    QString messageLine2() const;        // line 11
    QString printerName() const;         // line 15
    int fontSize() const;                // line 19, 7 when not a whole number

private:
    QStringList m_lines;
};
