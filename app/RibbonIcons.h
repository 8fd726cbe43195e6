#pragma once
#include <QIcon>
#include <QString>

// The drawn icon of a main window ribbon button (a key of the launcher table): a coloured
// rounded square with a white sign.
QIcon RibbonIcon(const QString& key);
