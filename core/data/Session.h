#pragma once
#include <QString>

// What the windows of every part of the program share during one run: the lookups'
// choice, the operator and rights, the company identity, the look and the printer codes.
struct SalonSession {
    // Lookups hand their choice back here (and as their return value).
    QString SelectedCode;
    QString SelectedProductCode;

    // Operator.
    QString CurrentUserName;
    QString CurrentUserMaster;
    int CurrentUserRights = 0;
    int RightsMask = 0;         // CHAVE of the last user who signed in (login or a restricted operation)
    QString AccessGranted;      // MASTER of the last user who signed in for a restricted operation
    int LoginAttemptCount = 0;  // failed sign-ins since the login window last opened

    // Company identity printed on receipts and reports.
    QString CompanyName, CompanyAddress, CompanyCity, CompanyState, CompanyCnpj, CompanyIe, CompanyFax,
        CompanyFiscal;

    // Look of the themed windows: colour texts read by TextToColor, and the corner picture
    // (a resource path or a file path).
    QString CorFormTop, CorForm, CorCard, CorBotao1, CorBotao2, CorBotao3, CorBotaoFont;
    QString ImageUso;
    int ColourScheme = 0;   // EMPRESA.SCL1
    int WindowPicture = 0;  // EMPRESA.SCL2
    int LoginPicture = 2;   // EMPRESA.SCL3

    // Printer setup ("MORLESTSETUP.INI") and the pitch codes derived from the type.
    QString PrinterPort = "LPT1", PrinterType = "LPT1", KitchenPrinterPort = "0";
    QString PrintNormalCode, PrintCondensedCode;
    QString PrinterHelpPicture, PrinterHelpCaption;
    QString StartupMessage; // "Mensagem.INI", kept and shown nowhere

    QString CalendarOpen;

    // The counter sale's open cash register and the checkout's sale context.
    int OpenCashNumber = 0;
    QString OpenCashDate;
    QString SaleClientCode, SaleClientName;
    double ComandaTotal = 0;
};

SalonSession& Session();

// The seven colour texts of a scheme (EMPRESA.SCL1: 0, 1, any other value the grey one).
void ApplyColourScheme(SalonSession& s, int scl1);
// The corner picture chosen by EMPRESA.SCL2 (0 woman, 1 man, any other the general one).
QString WindowPictureResource(int scl2);
// The login picture chosen by EMPRESA.SCL3 (1 man, 0 woman, any other the general one).
QString LoginPictureResource(int scl3);
// The look chosen in the company row: colour scheme, corner picture and login picture.
void ApplyAppearance(SalonSession& s, int scl1, int scl2, int scl3);
// The pitch codes of a printer type ("1" ink-jet; anything else dot-matrix).
void ApplyPrinterType(SalonSession& s, const QString& printerType);
