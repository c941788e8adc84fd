/*
 * Checks LinkMarkup, which escapes text for HTML, turns CR, LF and CRLF into <br> and wraps words
 * starting with # or @, web addresses and email addresses in anchors whose href carries a hash_,
 * at_, url_ or email_ prefix, plus the two word tests behind the last two kinds. IsNotEmailAddress
 * answers the negative question, true when the word is refused.
 */
#include "LinkMarkup.h"

#include <gtest/gtest.h>

TEST(LinkMarkup, WordsBecomeLinksByKind) {
    // A single trailing dot stays in the shown text but is cut from the href, while an inner dot
    // is kept, as in #sun.set; a CRLF counts as one break, so two give two <br>.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Look #sun.", R"(Look <a href="hash_sun">#sun.</a>)"},
        {"#sun.set", R"(<a href="hash_sun.set">#sun.set</a>)"},
        {"#", R"(<a href="hash_">#</a>)"},
        {"@bob.", R"(<a href="at_bob">@bob.</a>)"},
        {"see http://x.com/a.", R"(see <a href="url_http://x.com/a">http://x.com/a.</a>)"},
        {"www.x.com", R"(<a href="url_www.x.com">www.x.com</a>)"},
        {"mail me@home.com", R"(mail <a href="email_me@home.com">me@home.com</a>)"},
        {"me@home.com.", R"(<a href="email_me@home.com">me@home.com.</a>)"},
        {"me@homecom", "me@homecom"},
        {"a\r\nb\rc\nd", "a<br>b<br>c<br>d"},
        {"a\r\n\r\nb", "a<br><br>b"},
        {"a  b ", "a  b "},  // empty words keep the spacing
        {"", ""},
    };
    for (const auto& [text, markup] : cases)
        EXPECT_EQ(LinkMarkup(text), markup) << text.toStdString();
}

TEST(LinkMarkup, CaptionTextCannotInjectMarkup) {
    // Escaping also applies inside href, so a quote in a tag cannot end the attribute and open an
    // onclick of its own.
    const std::vector<std::pair<QString, QString>> cases = {
        {R"(<img src="/etc/x.png"> & more)",
         R"(&lt;img src=&quot;/etc/x.png&quot;&gt; &amp; more)"},
        {R"(#a"onclick=x)", R"(<a href="hash_a&quot;onclick=x">#a&quot;onclick=x</a>)"},
        {"http://x.com/?a=1&b=<2>",
         R"(<a href="url_http://x.com/?a=1&amp;b=&lt;2&gt;">http://x.com/?a=1&amp;b=&lt;2&gt;</a>)"},
    };
    for (const auto& [text, markup] : cases)
        EXPECT_EQ(LinkMarkup(text), markup) << text.toStdString();
}

TEST(LinkMarkup, WebAddresses) {
    const std::vector<std::pair<QString, bool>> cases = {
        {"http://", true},    {"HTTPS://x", true},     {"ftp://a", true},
        {"WWW.ab.c", true},   {"www.ab", false},       {"http:/x.y", false},
        {"xhttp://a", false}, {"mailto:x@y.z", false}, {"", false},
    };
    for (const auto& [word, isWeb] : cases)
        EXPECT_EQ(IsWebAddress(word), isWeb) << word.toStdString();
}

TEST(LinkMarkup, NotEmailAddresses) {
    // Surrounding blanks are allowed but an inner one is not; exactly one @ with a non-empty local
    // part and a dot inside the domain is needed. é passes while ü, Ü and ß, brackets, parentheses
    // and colons are refused.
    const std::vector<std::pair<QString, bool>> cases = {
        {"me@home.com", false},
        {" me@home.com ", false},
        {"a@b.c", false},
        {"me@a.b.", false},  // only the first "." of the domain is looked at
        {QString::fromUtf8("m\xC3\xA9@home.com"), false},
        {"", true},
        {"   ", true},
        {"me@home", true},
        {"@home.com", true},
        {"me@", true},
        {"me@@home.com", true},
        {"me@home.com@x", true},
        {"me@h", true},
        {"me@.home", true},
        {"me@home.", true},
        {QString::fromUtf8("m\xC3\xBCller@home.de"), true},
        {QString::fromUtf8("M\xC3\x9CLLER@home.de"), true},
        {QString::fromUtf8("stra\xC3\x9F"
                           "e@home.de"),
         true},
        {"a(b)@x.de", true},
        {"[a]@x.de", true},
        {"x:y@a.b", true},
        {"me@ho me.com", true},
    };
    for (const auto& [word, notEmail] : cases)
        EXPECT_EQ(IsNotEmailAddress(word), notEmail) << word.toStdString();
}
