// The consent question, written for this game in each of the 22 languages.
#include "app/consent/consent_languages.hpp"

#include <cctype>
#include <string>

namespace App {

namespace {

// What is asked: may the adverts that keep the game free be chosen using data from this device; the
// player sees adverts either way.
constexpr std::array<CConsentText, CONSENT_LANGUAGES> kTexts = {{
    {"Bulgarian", "bg",
     "Тази игра е безплатна благодарение на рекламите. Може ли да ги подбираме за вас с данни от това "
     "устройство? Ще виждате реклами и в двата случая.",
     "Да", "Не"},
    {"Czech", "cs",
     "Tato hra je zdarma díky reklamám. Smíme je pro vás vybírat podle údajů z tohoto zařízení? Reklamy "
     "uvidíte v každém případě.",
     "Ano", "Ne"},
    {"Danish", "da",
     "Dette spil er gratis takket være reklamer. Må vi vælge dem til dig ud fra data fra denne enhed? Du "
     "ser reklamer under alle omstændigheder.",
     "Ja", "Nej"},
    {"Dutch", "nl",
     "Dit spel is gratis dankzij advertenties. Mogen we die voor je kiezen met gegevens van dit apparaat? "
     "Je ziet hoe dan ook advertenties.",
     "Ja", "Nee"},
    {"Estonian", "et",
     "See mäng on tasuta tänu reklaamidele. Kas võime valida sulle reklaame selle seadme andmete põhjal? "
     "Reklaame näed igal juhul.",
     "Jah", "Ei"},
    {"Finnish", "fi",
     "Tämä peli on ilmainen mainosten ansiosta. Saammeko valita mainokset sinulle tämän laitteen tietojen "
     "perusteella? Näet mainoksia joka tapauksessa.",
     "Kyllä", "Ei"},
    {"French", "fr",
     "Ce jeu est gratuit grâce à la publicité. Pouvons-nous la choisir pour vous à partir des données de "
     "cet appareil ? Vous verrez des publicités dans tous les cas.",
     "Oui", "Non"},
    {"German", "de",
     "Dieses Spiel ist dank Werbung kostenlos. Dürfen wir die Werbung anhand von Daten dieses Geräts für "
     "dich auswählen? Werbung siehst du in jedem Fall.",
     "Ja", "Nein"},
    {"Greek", "el",
     "Αυτό το παιχνίδι είναι δωρεάν χάρη στις διαφημίσεις. Μπορούμε να τις επιλέγουμε για εσάς με βάση "
     "δεδομένα αυτής της συσκευής; Θα βλέπετε διαφημίσεις σε κάθε περίπτωση.",
     "Ναι", "Όχι"},
    {"Hungarian", "hu",
     "Ez a játék a hirdetéseknek köszönhetően ingyenes. Kiválaszthatjuk neked a hirdetéseket az eszköz "
     "adatai alapján? Hirdetéseket mindenképpen látni fogsz.",
     "Igen", "Nem"},
    {"Italian", "it",
     "Questo gioco è gratuito grazie alla pubblicità. Possiamo sceglierla per te in base ai dati di questo "
     "dispositivo? Vedrai la pubblicità in ogni caso.",
     "Sì", "No"},
    {"Latvian", "lv",
     "Šī spēle ir bezmaksas, pateicoties reklāmām. Vai drīkstam tās izvēlēties tev, izmantojot šīs ierīces "
     "datus? Reklāmas tu redzēsi jebkurā gadījumā.",
     "Jā", "Nē"},
    {"Lithuanian", "lt",
     "Šis žaidimas nemokamas dėl reklamų. Ar galime jas parinkti jums pagal šio įrenginio duomenis? "
     "Reklamas matysite bet kuriuo atveju.",
     "Taip", "Ne"},
    {"Polish", "pl",
     "Ta gra jest darmowa dzięki reklamom. Czy możemy dobierać je dla Ciebie na podstawie danych z tego "
     "urządzenia? Reklamy zobaczysz w każdym przypadku.",
     "Tak", "Nie"},
    {"Portuguese", "pt",
     "Este jogo é gratuito graças aos anúncios. Podemos escolhê-los para si com base em dados deste "
     "dispositivo? Verá anúncios em qualquer caso.",
     "Sim", "Não"},
    {"Romanian", "ro",
     "Acest joc este gratuit datorită reclamelor. Putem să le alegem pentru tine pe baza datelor de pe "
     "acest dispozitiv? Vei vedea reclame în orice caz.",
     "Da", "Nu"},
    {"Serbo-Croatian", "sh sr hr bs",
     "Ova igra je besplatna zahvaljujući reklamama. Smijemo li ih birati za vas na osnovu podataka s ovog "
     "uređaja? Reklame ćete vidjeti u svakom slučaju.",
     "Da", "Ne"},
    {"Slovak", "sk",
     "Táto hra je zadarmo vďaka reklamám. Môžeme ich pre vás vyberať podľa údajov z tohto zariadenia? "
     "Reklamy uvidíte v každom prípade.",
     "Áno", "Nie"},
    {"Slovenian", "sl",
     "Ta igra je brezplačna zaradi oglasov. Ali jih smemo izbirati za vas na podlagi podatkov iz te "
     "naprave? Oglase boste videli v vsakem primeru.",
     "Da", "Ne"},
    {"Spanish", "es",
     "Este juego es gratis gracias a los anuncios. ¿Podemos elegirlos para ti a partir de los datos de "
     "este dispositivo? Verás anuncios en cualquier caso.",
     "Sí", "No"},
    {"Swedish", "sv",
     "Det här spelet är gratis tack vare annonser. Får vi välja dem åt dig utifrån data från den här "
     "enheten? Du ser annonser i vilket fall som helst.",
     "Ja", "Nej"},
    {"Turkish", "tr",
     "Bu oyun reklamlar sayesinde ücretsiz. Reklamları bu cihazın verilerine göre sizin için seçebilir "
     "miyiz? Her durumda reklam göreceksiniz.",
     "Evet", "Hayır"},
}};

// Compares whole codes, not prefixes, so "s" does not match "sh". With "sh sr hr bs" and "hr" it
// drops "sh ", then "sr ", and matches at the third code. The comparison is case-sensitive and the
// table is lower case, so the caller must lower the code first.
bool HasCode(std::string_view szCodes, std::string_view szCode) {
    while (!szCodes.empty()) {
        const size_t space = szCodes.find(' ');
        // Without another space `find` gives npos, and substr(0, npos) is the whole remainder, so
        // the last or only code is compared here as well.
        if (szCodes.substr(0, space) == szCode) return true;
        // This must come before the removal: npos + 1 wraps round to 0, so nothing would be
        // removed and the loop would never end.
        if (space == std::string_view::npos) break;
        // Drops the code together with its space: in "sh sr hr bs" the space is at 2, so 3
        // characters go and "sr hr bs" is left.
        szCodes.remove_prefix(space + 1);
    }
    return false;
}

}  // namespace

// The table is a constant with static storage, so this reference, and pointers to its entries,
// stay valid while the program runs.
const std::array<CConsentText, CONSENT_LANGUAGES>& ConsentLanguages() {
    return kTexts;
}

// Lowers the code, then searches the table from the top. The match must be exact: "SR" finds the
// Serbo-Croatian entry, while "de-DE" finds nothing, because no region part is cut off. The result
// points into the table, so the caller must not delete it.
const CConsentText* ConsentTextFor(std::string_view szCode) {
    std::string code(szCode);
    // The cast to unsigned char is needed: `char` may be signed, and `tolower` is undefined for
    // negative values other than EOF, which bytes of non-ASCII text would give.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An empty code names no language. Leaving here also keeps it from matching an empty piece,
    // which HasCode would see if an entry ever had two spaces in a row.
    if (code.empty()) return nullptr;
    // No code stands in two entries, so the order of the table does not affect the result. A code
    // added twice would find only the earlier entry.
    for (const CConsentText& text : kTexts) {
        // `text` is a reference to the table's own element, so its address outlives the loop; with
        // a copy as the loop variable the pointer would dangle.
        if (HasCode(text.szCodes, code)) return &text;
    }
    return nullptr;
}

// Uses the same lookup as the screen's wording, so a language that is asked has a text of its own.
// CGDPR decides by this, and BuildConsentScene falls back to English just where this is false.
bool IsConsentLanguage(std::string_view szCode) {
    return ConsentTextFor(szCode) != nullptr;
}

}  // namespace App
