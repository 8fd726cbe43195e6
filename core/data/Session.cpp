/*
 * Keeps one session object for the whole run and fills its look and printer fields from stored
 * settings. ApplyAppearance sets the colour scheme through ApplyColourScheme, then resolves the
 * window picture to a resource path and stores the login picture only as its number.
 */
#include "core/data/Session.h"

SalonSession& Session()
{
    // A function-local static is built on the first call, so every caller shares this one object.
    static SalonSession s;
    return s;
}

void ApplyColourScheme(SalonSession& s, int scl1)
{
    s.ColourScheme = scl1;
    if (scl1 == 0) {
        s.CorFormTop = "$005E3CD2";
        s.CorForm = "$00948FDB";
        s.CorCard = "$00C8CBF8";
        s.CorBotao1 = "$006A6AB5";
        s.CorBotao2 = "$00000075";
        s.CorBotao3 = "clMaroon";
    } else if (scl1 == 1) {
        s.CorFormTop = "$00271811";
        s.CorForm = "$006B513D";
        s.CorCard = "$00FCFAF8";
        s.CorBotao1 = "$003E261C";
        s.CorBotao2 = "$00784A36";
        s.CorBotao3 = "$009E6247";
    } else {
        s.CorFormTop = "clGray";
        s.CorForm = "clSilver";
        s.CorCard = "$00FCFAF8";
        s.CorBotao1 = "clGray";
        s.CorBotao2 = "clBlack";
        s.CorBotao3 = "clSilver";
    }
    // The button font colour is the same for every scheme, so it is set after the branch.
    s.CorBotaoFont = "clWindow";
}

QString WindowPictureResource(int scl2)
{
    if (scl2 == 0)
        return ":/pictures/ImageMulher.png";
    if (scl2 == 1)
        return ":/pictures/ImageHomem.png";
    return ":/pictures/ImageGeral.png";
}

QString LoginPictureResource(int scl3)
{
    if (scl3 == 1)
        return ":/pictures/LogonHomem.png";
    if (scl3 == 0)
        return ":/pictures/LogonMulher.png";
    return ":/pictures/LogoGeral.png";
}

void ApplyAppearance(SalonSession& s, int scl1, int scl2, int scl3)
{
    ApplyColourScheme(s, scl1);
    s.WindowPicture = scl2;
    s.ImageUso = WindowPictureResource(scl2);
    // Unlike the window picture, this stays a number; LoginPictureResource turns it into a path.
    s.LoginPicture = scl3;
}

void ApplyPrinterType(SalonSession& s, const QString& printerType)
{
    s.PrinterType = printerType;
    // Only "1" gets escape-prefixed sequences; any other type, including the default "LPT1", gets
    // the single control characters 18 and 15.
    if (printerType == "1") {
        s.PrintNormalCode = QString(QChar(27)) + "(s10h";
        s.PrintCondensedCode = QString(QChar(27)) + "(s20h";
    } else {
        s.PrintNormalCode = QString(QChar(18));
        s.PrintCondensedCode = QString(QChar(15));
    }
}
