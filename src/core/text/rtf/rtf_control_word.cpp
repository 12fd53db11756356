/*
 * Maps the name of an RTF control word to the value the reader acts on, by binary search in a
 * constant table. The table's order is checked while compiling, so an entry put in the wrong place
 * stops the build instead of making lookups miss. Several names may share one value, which lets
 * the reader treat them alike without knowing which was written. The lookup keeps no state and
 * reports a name it does not find as Unknown.
 */
#include "core/text/rtf/rtf_control_word.h"

#include <algorithm>
#include <iterator>

namespace quorelle::core {

namespace {

struct WordEntry
{
    // Spelled exactly as in the file, without backslash or parameter; the comparison is
    // case-sensitive, so "Par" does not find "par".
    const char *name;
    RtfWord word;
};

// Sorted by name for binary search.
constexpr WordEntry WordTable[] = {
    {"annotation", RtfWord::SkipDestination},
    {"ansi", RtfWord::Ansi},
    {"ansicpg", RtfWord::Ansicpg},
    {"atnauthor", RtfWord::SkipDestination},
    {"atnid", RtfWord::SkipDestination},
    {"author", RtfWord::SkipDestination},
    {"b", RtfWord::B},
    {"bkmkend", RtfWord::SkipDestination},
    {"bkmkstart", RtfWord::SkipDestination},
    {"blue", RtfWord::Blue},
    {"bullet", RtfWord::Bullet},
    {"buptim", RtfWord::SkipDestination},
    {"category", RtfWord::SkipDestination},
    {"cb", RtfWord::Cb},
    {"cell", RtfWord::Cell},
    {"cf", RtfWord::Cf},
    {"colortbl", RtfWord::Colortbl},
    {"comment", RtfWord::SkipDestination},
    {"company", RtfWord::SkipDestination},
    {"cpg", RtfWord::Cpg},
    {"creatim", RtfWord::SkipDestination},
    {"datastore", RtfWord::SkipDestination},
    {"deff", RtfWord::Deff},
    {"doccomm", RtfWord::SkipDestination},
    {"emdash", RtfWord::Emdash},
    {"emspace", RtfWord::Emspace},
    {"endash", RtfWord::Endash},
    {"enspace", RtfWord::Enspace},
    {"f", RtfWord::F},
    {"fcharset", RtfWord::Fcharset},
    {"fi", RtfWord::Fi},
    {"field", RtfWord::Field},
    {"filetbl", RtfWord::SkipDestination},
    {"fldinst", RtfWord::Fldinst},
    {"fldrslt", RtfWord::Fldrslt},
    {"fonttbl", RtfWord::Fonttbl},
    {"footer", RtfWord::SkipDestination},
    {"footerf", RtfWord::SkipDestination},
    {"footerl", RtfWord::SkipDestination},
    {"footerr", RtfWord::SkipDestination},
    {"footnote", RtfWord::SkipDestination},
    {"fs", RtfWord::Fs},
    {"generator", RtfWord::SkipDestination},
    {"green", RtfWord::Green},
    {"header", RtfWord::SkipDestination},
    {"headerf", RtfWord::SkipDestination},
    {"headerl", RtfWord::SkipDestination},
    {"headerr", RtfWord::SkipDestination},
    {"highlight", RtfWord::Highlight},
    {"i", RtfWord::I},
    {"info", RtfWord::SkipDestination},
    {"keywords", RtfWord::SkipDestination},
    {"latentstyles", RtfWord::SkipDestination},
    {"ldblquote", RtfWord::Ldblquote},
    {"li", RtfWord::Li},
    {"line", RtfWord::Line},
    {"listoverridetable", RtfWord::SkipDestination},
    {"listtable", RtfWord::SkipDestination},
    {"listtext", RtfWord::SkipDestination},
    {"lquote", RtfWord::Lquote},
    {"ltrmark", RtfWord::Ltrmark},
    {"mac", RtfWord::Mac},
    {"manager", RtfWord::SkipDestination},
    {"nonshppict", RtfWord::Nonshppict},
    {"object", RtfWord::PictureGroup},
    {"operator", RtfWord::SkipDestination},
    {"page", RtfWord::Par},
    {"par", RtfWord::Par},
    {"pard", RtfWord::Pard},
    {"pc", RtfWord::Pc},
    {"pca", RtfWord::Pca},
    {"pict", RtfWord::PictureGroup},
    {"plain", RtfWord::Plain},
    {"pn", RtfWord::Pn},
    {"pntext", RtfWord::SkipDestination},
    {"printim", RtfWord::SkipDestination},
    {"private", RtfWord::SkipDestination},
    {"qc", RtfWord::Qc},
    {"qj", RtfWord::Qj},
    {"ql", RtfWord::Ql},
    {"qmspace", RtfWord::Qmspace},
    {"qr", RtfWord::Qr},
    {"rdblquote", RtfWord::Rdblquote},
    {"red", RtfWord::Red},
    {"revtbl", RtfWord::SkipDestination},
    {"revtim", RtfWord::SkipDestination},
    {"ri", RtfWord::Ri},
    {"row", RtfWord::Par},
    {"rquote", RtfWord::Rquote},
    {"rsidtbl", RtfWord::SkipDestination},
    {"rtlmark", RtfWord::Rtlmark},
    {"sect", RtfWord::Par},
    {"shppict", RtfWord::PictureGroup},
    {"strike", RtfWord::Strike},
    {"stylesheet", RtfWord::SkipDestination},
    {"subject", RtfWord::SkipDestination},
    {"tab", RtfWord::Tab},
    {"tc", RtfWord::SkipDestination},
    {"themedata", RtfWord::SkipDestination},
    {"title", RtfWord::SkipDestination},
    {"txe", RtfWord::SkipDestination},
    {"u", RtfWord::U},
    {"uc", RtfWord::Uc},
    {"ul", RtfWord::Ul},
    {"uld", RtfWord::Ul},
    {"uldash", RtfWord::Ul},
    {"uldashd", RtfWord::Ul},
    {"uldashdd", RtfWord::Ul},
    {"uldb", RtfWord::Ul},
    {"ulhwave", RtfWord::Ul},
    {"ulnone", RtfWord::Ulnone},
    {"ulth", RtfWord::Ul},
    {"ulw", RtfWord::Ul},
    {"ulwave", RtfWord::Ul},
    {"xe", RtfWord::SkipDestination},
    {"xmlnstbl", RtfWord::SkipDestination},
    {"zwj", RtfWord::Zwj},
    {"zwnj", RtfWord::Zwnj},
};

// Strict byte order of two NUL-terminated names, usable in a constant expression. The loop stops
// at the first difference or at the end of `a`. A name that is the beginning of another sorts
// first, because its NUL is less than the next character: "ul" comes before "uld".
constexpr bool lessThan(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // Compared as unsigned bytes, the order QByteArrayView uses in the lookup; the check and the
    // search must agree on it.
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// Comparing neighbours is enough, since the order is transitive. The test is strict, so a name
// entered twice fails as well as one out of place.
constexpr bool tableSorted()
{
    for (std::size_t i = 1; i < std::size(WordTable); ++i) {
        if (!lessThan(WordTable[i - 1].name, WordTable[i].name))
            return false;
    }
    return true;
}
static_assert(tableSorted(), "the binary search needs the table sorted by name");

} // namespace

// The name is a view with its own length and needs no terminating NUL. An empty name is accepted:
// the search stops at the first entry, which does not equal it, and the result is Unknown.
RtfWord lookupRtfWord(QByteArrayView name)
{
    // A table entry of more than 32 characters would never be found, as this test comes before the
    // search.
    if (name.size() > 32)
        return RtfWord::Unknown; // no control word of the format is longer
    const auto *begin = std::begin(WordTable);
    const auto *end = std::end(WordTable);
    // Finds the first entry not less than the name, which is the match if there is one, otherwise
    // the place where the name would stand.
    const auto *it = std::lower_bound(begin, end, name, [](const WordEntry &e, QByteArrayView n) {
        return QByteArrayView(e.name) < n;
    });
    // Both tests are needed. A name sorting after "zwnj" gives the end, which must not be
    // dereferenced, and an absent name gives its neighbour: "ulx" stops at "xe", which differs, so
    // it is Unknown.
    if (it != end && QByteArrayView(it->name) == name)
        return it->word;
    return RtfWord::Unknown;
}

} // namespace quorelle::core
