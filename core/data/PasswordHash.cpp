#include "core/data/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}
}

QString NormalizeLoginText(const QString& typed)
{
    return typed.trimmed().toUpper();
}

QString HashPassword(const QString& typed)
{
    ensureSodium();
    const QByteArray pw = NormalizeLoginText(typed).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool VerifyPassword(const QString& stored, const QString& typed, bool* needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (!IsPasswordHash(stored)) {
        // An empty stored password matches nothing: no one signs in without a password.
        const bool match = !NormalizeLoginText(stored).isEmpty() &&
                           NormalizeLoginText(stored) == NormalizeLoginText(typed);
        if (match && needsRehash)
            *needsRehash = true;
        return match;
    }
    ensureSodium();
    const QByteArray hash = stored.trimmed().toLatin1();
    const QByteArray pw = NormalizeLoginText(typed).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}
