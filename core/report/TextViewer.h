#pragma once
// What the text viewer TFormVisao (core/ui/UnitVisao.h) does, without its window.
#include <QString>
#include <QStringList>

// The viewer's font size: line 0 of "c:\Morlest\varar\fonte.INI" as an integer, 7 when the
// file is missing or the line is not an integer.
int ViewerFontSize();

// The name a saved text is written under: ".doc" appended unless the name already ends in
// it (letter case ignored).
QString ViewerSaveName(const QString& chosen);

// The text as a rich-text (RTF) document in the monospace font of text output at that size.
QString TextToRtf(const QString& text, int fontSize);

// Writes TextToRtf to path; false with *error (Portuguese) when the file cannot be written.
bool SaveTextAsRtf(const QString& text, int fontSize, const QString& path, QString* error);
