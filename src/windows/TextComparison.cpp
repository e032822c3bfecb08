/*
 * Compares, hashes, searches and trims UTF-8 text by way of QString, bringing texts to NFC before
 * they are compared, hashed or searched.
 */
#include "windows/TextComparison.h"

#include <QHashFunctions>
#include <QString>

namespace corvella::text {

namespace {

QString toQString(std::string_view textValue)
{
    return QString::fromUtf8(textValue.data(), static_cast<qsizetype>(textValue.size()));
}

QString canonical(std::string_view textValue)
{
    return toQString(textValue).normalized(QString::NormalizationForm_C);
}

} // namespace

bool canonicallyEqual(std::string_view a, std::string_view b)
{
    // Identical bytes skip the conversion; only differing texts pay for normalisation.
    return a == b || canonical(a) == canonical(b);
}

std::size_t canonicalHash(std::string_view textValue)
{
    return qHash(canonical(textValue));
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle)
{
    // Tested separately because QString::contains finds an empty string in any text.
    if (needle.empty()) {
        return false;
    }
    return canonical(haystack).contains(canonical(needle), Qt::CaseInsensitive);
}

std::string trimmed(std::string_view textValue)
{
    return toQString(textValue).trimmed().toStdString();
}

} // namespace corvella::text
