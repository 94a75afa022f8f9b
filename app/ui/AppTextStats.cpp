// Texts of the usage statistics and their share text, and of the start-up failure box.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

// The date is inserted as given. French puts "le" before it, so a date formatted for that wording
// reads correctly.
std::u16string AppText::StatsUsingSince(std::u16string_view date) {
    return En() ? Cat({u"You’ve been using ", kProductName, u" since ", date, u"."})
                : Cat({u"Vous utilisez ", kProductName, u" depuis le ", date, u"."});
}

// Each of the three counts gets its own noun from StatsDayWord. For example, days 1, streak 0 and
// record 5 give "1 day of use — current streak: 0 days, record: 5 days."
std::u16string AppText::StatsDaysOfUse(int days, int streak, int record) {
    if (En()) {
        return Cat({Num(days), u" ", StatsDayWord(days), u" of use — current streak: ", Num(streak),
                    u" ", StatsDayWord(streak), u", record: ", Num(record), u" ",
                    StatsDayWord(record), u"."});
    }
    return Cat({Num(days), u" ", StatsDayWord(days), u" d’utilisation — série actuelle\u00A0: ",
                Num(streak), u" ", StatsDayWord(streak), u", record\u00A0: ", Num(record), u" ",
                StatsDayWord(record), u"."});
}

// The languages differ on zero. English uses the singular only for exactly 1, so 0 gives "days".
// French uses the plural only above 1, so 0 and 1 both give "jour".
std::u16string AppText::StatsDayWord(int n) {
    if (En()) {
        return n == 1 ? u"day" : u"days";
    }
    return n > 1 ? u"jours" : u"jour";
}

std::u16string AppText::StatsActiveTypingTime(std::u16string_view total,
                                              std::optional<std::u16string_view> perDay) {
    // With no perDay value, the average clause is left out and the sentence ends after the total.
    if (En()) {
        return perDay ? Cat({u"Active typing time: ", total, u" — averaging ", *perDay,
                             u" per active day."})
                      : Cat({u"Active typing time: ", total, u"."});
    }
    return perDay ? Cat({u"Temps de frappe actif\u00A0: ", total, u" — en moyenne ", *perDay,
                         u" par jour actif."})
                  : Cat({u"Temps de frappe actif\u00A0: ", total, u"."});
}

std::u16string AppText::StatsShareUsingSince(std::u16string_view date, int n,
                                             std::u16string_view unit, std::u16string_view suffix) {
    // There is no final period, and the suffix is added directly. StatsShareActiveTyping returns
    // text that starts with " (", so it fits there.
    return En() ? Cat({u"I’ve been using ", kProductName, u" since ", date, u" — ", Num(n), u" ",
                       unit, u" of use", suffix})
                : Cat({u"J’utilise ", kProductName, u" depuis le ", date, u" — ", Num(n), u" ",
                       unit, u" d’utilisation", suffix});
}

std::u16string AppText::StatsShareActiveTyping(std::u16string_view total,
                                               std::optional<std::u16string_view> perDay) {
    // The result starts with a space and a parenthesis so it can be appended straight after
    // another sentence part.
    if (En()) {
        return perDay ? Cat({u" (", total, u" of active typing, averaging ", *perDay,
                             u" per active day)"})
                      : Cat({u" (", total, u" of active typing)"});
    }
    return perDay ? Cat({u" (", total, u" de frappe active, en moyenne ", *perDay,
                         u" par jour actif)"})
                  : Cat({u" (", total, u" de frappe active)"});
}

// The count phrases below give one item each for the list that StatsShareIncluding joins.
std::u16string AppText::StatsShareAccentedCapitals(std::int64_t n) {
    return Cat({Num(n), En() ? u" accented capitals" : u" majuscules accentuées"});
}

std::u16string AppText::StatsShareFrenchTypography(std::int64_t n) {
    return Cat({Num(n),
                En() ? u" French typography characters" : u" caractères de typographie française"});
}

std::u16string AppText::StatsShareInternational(std::int64_t n) {
    return Cat({Num(n), En() ? u" international characters" : u" caractères internationaux"});
}

std::u16string AppText::StatsShareSymbols(std::int64_t n) {
    return Cat({Num(n), En() ? u" symbols" : u" symboles"});
}

std::u16string AppText::StatsShareIncluding(Texts parts) {
    // JoinWithAnd joins the parts, and the result starts with a space, so it can be passed as
    // details to StatsShareSpecialCharacters.
    const auto joined = JoinWithAnd(parts);
    return En() ? Cat({u" (including ", joined, u")"}) : Cat({u" (dont ", joined, u")"});
}

// Unlike the English rule in StatsDayWord, both languages here use the singular for 0 and 1 and
// the plural only above 1.
std::u16string AppText::StatsShareSpecialCharactersWord(std::int64_t n) {
    if (En()) {
        return n > 1 ? u"special characters typed" : u"special character typed";
    }
    return n > 1 ? u"caractères spéciaux tapés" : u"caractère spécial tapé";
}

std::u16string AppText::StatsShareSpecialCharacters(std::u16string_view start, std::int64_t total,
                                                    std::u16string_view unit,
                                                    std::u16string_view details) {
    // start comes first, followed by a comma. The sentence ends with a period after details, which
    // can be empty.
    return En() ? Cat({start, u", ", Num(total), u" ", unit,
                       u" directly thanks to this improved AZERTY", details, u"."})
                : Cat({start, u", ", Num(total), u" ", unit,
                       u" directement grâce à cet AZERTY amélioré", details, u"."});
}

std::u16string AppText::StartupFailedMessage() {
    // The blank line (\n\n) separates the failure from the log and contact advice. The support
    // address comes from the text fragments.
    return En() ? Cat({u"Varlune couldn’t start properly.\n\nTechnical details were recorded in "
                       u"error.log. If the problem persists, email ",
                       kSupportEmail, u"."})
                : Cat({u"Varlune n’a pas pu démarrer correctement.\n\nLe détail technique a été "
                       u"enregistré dans error.log. Si le problème persiste, écrivez à ",
                       kSupportEmail, u"."});
}

}  // namespace varlune::ui
