// Locale names split into language and country, and the name the catalogues are looked up by.

#include "foundation/LocaleCodes.h"

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    const char *name;
    const char *language;
    const char *country;
    const char *standalone;  // the list localeString gets, comma-separated
    const char *lookup;      // localeString with "-"
};

// googletest finds this by the argument's type and prints the locale name instead of the bytes of
// the struct.
void PrintTo(const LocaleCase &c, std::ostream *os) { *os << '"' << c.name << '"'; }

const char *const kStartupList = "en,fr,de,ja,es,it,ko,ru";

// A language in the list is looked up without its country: "fr_CA" gives "fr". Others keep it:
// "pt_BR" gives "pt-br", and "pt" alone is given "br". The country of "zh_Hans_CN" is "cn", while
// "sr_Latn_RS" yields "latn". With no country the separator stays, as in "sr-". "C" and the empty
// name count as American English.
const LocaleCase kLocaleCases[] = {
    {"en_US", "en", "us", kStartupList, "en"},
    {"pt_BR", "pt", "br", kStartupList, "pt-br"},
    {"pt", "pt", "br", kStartupList, "pt-br"},
    {"pt_PT", "pt", "pt", kStartupList, "pt-pt"},
    {"fr_CA", "fr", "ca", kStartupList, "fr"},
    {"DE_at", "de", "at", kStartupList, "de"},
    {"ja", "ja", "jp", kStartupList, "ja"},
    {"zh_Hans_CN", "zh", "cn", kStartupList, "zh-cn"},
    {"sr_Latn_RS", "sr", "latn", "en,fr", "sr-latn"},
    {"sr", "sr", "", "en,fr", "sr-"},
    {"C", "en", "us", kStartupList, "en"},
    {"", "en", "us", kStartupList, "en"},
    {"ko-KR", "ko", "kr", kStartupList, "ko"},
};

class LocaleCodes : public ::testing::TestWithParam<LocaleCase> {};

}  // namespace

TEST_P(LocaleCodes, SplitsTheNameAndFormsTheLookupName)
{
    const LocaleCase &c = GetParam();
    // The three functions below take no locale name and answer for the one parsed last, so this
    // call comes first.
    parseLocaleName(QString::fromLatin1(c.name));
    EXPECT_EQ(localeLanguage(), QLatin1String(c.language));
    EXPECT_EQ(localeCountry(), QLatin1String(c.country));
    EXPECT_EQ(localeString(QStringLiteral("-"), QString::fromLatin1(c.standalone).split(QLatin1Char(','))),
              QLatin1String(c.lookup));
}

INSTANTIATE_TEST_SUITE_P(Table, LocaleCodes, ::testing::ValuesIn(kLocaleCases));
