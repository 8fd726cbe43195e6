/*
 * Holds the twenty setting lines of setup.INI in m_lines. They start at kDefaults, are replaced by
 * load from the file, and are edited by index through setLine. save normalizes the fee, paper-feed
 * and printer-kind lines and writes all twenty back. The typed accessors read single lines with
 * their own fallbacks, and printer kinds are checked against printerKinds for their line.
 */
#include "sales/TicketSettings.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/text/NumberFormat.h"

#include <array>

namespace {
const std::array<QString, TicketSettings::kLineCount> kDefaults = {
    QStringLiteral("Tx Opcional"),
    QStringLiteral("10"),
    QStringLiteral("5,00"),
    QStringLiteral("S"),
    QStringLiteral("S"),
    QStringLiteral("S"),
    QStringLiteral("S"),
    QStringLiteral("S"),
    QStringLiteral("15"),
    QStringLiteral("7"),
    QStringLiteral("    OBRIGADO"),
    QStringLiteral("  VOLTE SEMPRE.. "),
    QStringLiteral("0"),
    QStringLiteral("0"),
    QStringLiteral("0"),
    QString(),
    QStringLiteral("N"),
    QStringLiteral("#27 + #118 + #140"),
    QStringLiteral("N"),
    QStringLiteral("8"),
};
}

QString TicketSettings::filePath()
{
    return MorlestPath("c:\\Morlest\\varar\\setup.INI");
}

QString TicketSettings::defaultLine(int index)
{
    // An index outside 0 to 19 gives an empty string.
    return index >= 0 && index < kLineCount ? kDefaults[index] : QString();
}

QStringList TicketSettings::printerKinds(int line)
{
    QStringList kinds = {"VI - Video (Visualiza)",     "M1 - LPT1 Matricial (paralela)",
                         "M2 - LPT2 Matricial (paralela)", "S1 - Serial COM1",
                         "S2 - Serial COM2",           "S3 - Serial COM3",
                         "S4 - Serial COM4",           "S5 - Serial COM5",
                         "S6 - Serial COM6",           "S7 - Serial COM7",
                         "SU - USB (MiniImpressora)"};
    if (line == PrinterKind1)
        kinds << "JT - Jato de Tinta/laser";
    return kinds;
}

QStringList TicketSettings::fontSizes()
{
    QStringList sizes;
    // Ten sizes, 5 through 14 inclusive.
    for (int i = 5; i <= 14; ++i)
        sizes << QString::number(i);
    return sizes;
}

QString TicketSettings::yesNoOrYes(const QString& text)
{
    // The comparison is exact, so "s" or "" becomes "S".
    return text == QLatin1String("S") || text == QLatin1String("N") ? text : QStringLiteral("S");
}

QString TicketSettings::numberOrZero(const QString& text)
{
    return IsValidNumber(text) == QLatin1String("S") ? text : QStringLiteral("0");
}

QString TicketSettings::wholeOrSeven(const QString& text)
{
    // Only validity is checked: a valid text is kept exactly as typed, and anything else becomes
    // "7".
    return TryParseWholeNumber(text, nullptr) ? text : QStringLiteral("7");
}

bool TicketSettings::isYesNoLine(int index)
{
    return index >= 3 && index <= 7;
}

TicketSettings::TicketSettings()
{
    // Starting from the defaults gives m_lines all twenty entries, which line, setLine and load's
    // indexed assignments rely on.
    for (const QString& d : kDefaults)
        m_lines << d;
}

bool TicketSettings::load(const QString& path)
{
    SettingsFile f(path);
    // On a failed load, m_lines keeps whatever it held, the defaults for a new object.
    if (!f.load())
        return false;
    // The defaults are for a missing file only: a line that an existing file lacks reads as
    // empty, so a reader's own fallback applies (the font size 7 of receipts and reports).
    for (int i = 0; i < kLineCount; ++i)
        m_lines[i] = f.line(i, QString());
    return true;
}

bool TicketSettings::save(QString* error, const QString& path)
{
    // For example, a paper feed of "abc" is saved as "7", and a fee of "x" as "0".
    m_lines[PaperFeed] = wholeOrSeven(m_lines[PaperFeed]);
    m_lines[ServiceFee] = numberOrZero(m_lines[ServiceFee]);
    m_lines[CoverCharge] = numberOrZero(m_lines[CoverCharge]);
    for (int l = PrinterKind1; l <= PrinterKind3; ++l)
        m_lines[l] = QString::number(printerKindIndex(l));
    return SettingsFile::writeLines(path, m_lines, error);
}

QString TicketSettings::line(int index) const
{
    return index >= 0 && index < kLineCount ? m_lines[index] : QString();
}

void TicketSettings::setLine(int index, const QString& value)
{
    if (index >= 0 && index < kLineCount)
        m_lines[index] = value;
}

int TicketSettings::printerKindIndex(int line) const
{
    int v = 0;
    // Text that does not parse, a negative value or one past the list's end gives 0, the first
    // item.
    if (!TryParseWholeNumber(this->line(line), &v) || v < 0 || v >= printerKinds(line).size())
        return 0;
    return v;
}

bool TicketSettings::printReceipt() const
{
    // Only an exact "S" prints the receipt.
    return m_lines[PrintReceipt] == QLatin1String("S");
}

int TicketSettings::paperFeedLines() const
{
    int v = 7;
    // Any line that is not a whole number, including an empty line from load, gives 7.
    return TryParseWholeNumber(m_lines[PaperFeed], &v) ? v : 7;
}

QString TicketSettings::messageLine1() const
{
    return m_lines[Message1];
}

QString TicketSettings::messageLine2() const
{
    return m_lines[Message2];
}

QString TicketSettings::printerName() const
{
    return m_lines[Printer];
}

int TicketSettings::fontSize() const
{
    int v = 7;
    // An empty line left by load reads as 7 here, not as the default "8".
    return TryParseWholeNumber(m_lines[FontSize], &v) ? v : 7;
}
