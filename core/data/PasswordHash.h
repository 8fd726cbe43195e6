#pragma once
#include <QString>

// User passwords are kept as salted argon2id hashes (libsodium). A name or password is
// compared as the users always typed it: blanks around it and letter case ignored.
QString NormalizeLoginText(const QString& typed);

// Hash of the normalised password, in libsodium's self-describing text form.
QString HashPassword(const QString& typed);

bool IsPasswordHash(const QString& stored);

// True when typed matches stored. A stored value that is not a hash is an old clear
// password: it is compared as text, and *needsRehash tells the caller to replace it.
bool VerifyPassword(const QString& stored, const QString& typed, bool* needsRehash = nullptr);
