/*
 * Loads the species and synonyms into global tables and turns status and importance codes into
 * text. ReadCatalogue takes the species first and the synonyms after them, as the file has them
 * and because a synonym is checked against the species count. A species and its Russian name lie
 * in separate tables under the same index. The counts, not the table sizes, tell how many entries
 * are filled.
 */
#include "catalogue/catalogue.h"

#include "catalogue/framing.h"
#include "platform/cp866.h"

namespace kvelan::catalogue {

std::array<SpeciesRecord, kMaxSpecies> SpeciesTable;
std::array<RussianName, kMaxSpecies> RussianNameTable;
std::array<SynonymRecord, kMaxSynonyms> SynonymTable;
uint16_t SpeciesCount = 0;
uint8_t SynonymCount = 0;

namespace {

// Indexed by the practical importance byte; ImportanceName's bound must equal the number of
// entries.
constexpr std::string_view kImportanceNames[] = {
    "Не имеет"_cp, "Лекарственное"_cp, "Декоративное"_cp, "Декоративное и лекарственное"_cp};

// Indexed by the security status, which for 1 to 5 is one above the digit in the text: status 3
// gives the entry that begins with 2(V).
constexpr std::string_view kCategoryNames[] = {"Не имеет"_cp,
                                               "0(Ex) Исчезнувший вид (Красная Книга РСФСР)"_cp,
                                               "1(E) Под угрозой исчезновения (Красная Книга"_cp,
                                               "2(V) Уязвимый вид (Красная Книга РСФСР)"_cp,
                                               "3(R) Редкий вид (Красная Книга РСФСР)"_cp,
                                               "4(I) Неопределенный статус (Кр.Кн.РСФСР)"_cp,
                                               "Запрет на массовый сбор (Охр.Раст.Ларм.Обл.)"_cp,
                                               "Биологический контроль (Охр.Раст.Ларм.Обл.)"_cp};

// Label 1 has Latin K's, labels 2..5 Cyrillic ones.
constexpr std::string_view kCategoryLabels[] = {"                   "_cp, "Исчезнувший (KK)   "_cp,
                                                "Под угрозой (КК)   "_cp, "Уязвимый вид (КК)  "_cp,
                                                "Редкий вид (КК)    "_cp, "Неопределенный (КК)"_cp,
                                                "Сбор запрещен (ОР) "_cp, "Под контролем (ОР) "_cp};

// The calls follow the order of the fields in the file. Moving or dropping one would make each
// later field read the wrong bytes. Species n goes to [n - 1] in both tables.
void ReadSpecies(DataReader& in, int n) {
  SpeciesRecord& s = SpeciesTable[n - 1];
  RussianName& russian = RussianNameTable[n - 1];
  s.idNum = in.Byte("Error Reading Species IdNum In File <KVELAN.DTB>");
  in.Text(russian, "Error Reading Species Russian Name Size In File <KVELAN.DTB>",
          "Error Reading Species Russian Name In File <KVELAN.DTB>");
  in.Text(s.latinName, "Error Reading Species Latinam Name Size In File <KVELAN.DTB>",
          "Error Reading Species Latinam Name In File <KVELAN.DTB>");
  in.Text(s.authorName, "Error Reading Species Author Name Size In File <KVELAN.DTB>",
          "Error Reading Species Author Name In File <KVELAN.DTB>");
  s.practicalImportance =
      in.Byte("Error Reading Species Practical Importance In File <KVELAN.DTB>");
  s.securityStatus = in.Byte("Error Reading Species Security Status In File <KVELAN.DTB>");
  s.iconOffset = in.Offset("Error Reading Species Icon Offset In File <KVELAN.DTB>");
  s.imageOffset = in.Offset("Error Reading Species Image Offset In File <KVELAN.DTB>");
  s.descriptionOffset = in.Offset("Error Reading Species Description Offset In File <KVELAN.DTB>");
  s.pointsOffset = in.Offset("Error Reading Species Points Offset In File <KVELAN.DTB>");
  // Both names get trailing blanks here, which the card's information page takes off again before
  // it adds the author. The author's name is left as read.
  s.latinName.PadWithBlanks();
  russian.PadWithBlanks();
}

// A synonym must belong to one of the species read before it.
void ReadSynonym(DataReader& in, int k) {
  SynonymRecord& y = SynonymTable[k - 1];
  y.speciesReference = in.Byte("Error Reading Species Reference In File <KVELAN.DTB>");
  // References count from 1: with 3 species, 3 passes while 0 and 4 end the reading.
  if (y.speciesReference == 0 || y.speciesReference > SpeciesCount)
    in.Fail("Invalid Synonym Reference In File <KVELAN.DTB>");
  in.Text(y.synonym, "Error Reading Synonim Size In File <KVELAN.DTB>",
          "Error Reading Synonim In File <KVELAN.DTB>");
  in.Text(y.authorName, "Error Reading Synonim Author Name Size In File <KVELAN.DTB>",
          "Error Reading Synonim Author Name In File <KVELAN.DTB>");
  y.synonym.PadWithBlanks();
}

}  // namespace

// Resets the records along with the counts, so nothing of an earlier catalogue stays behind in the
// tables.
void ClearCatalogue() {
  SpeciesTable = {};
  RussianNameTable = {};
  SynonymTable = {};
  SpeciesCount = 0;
  SynonymCount = 0;
}

void ReadCatalogue() {
  DataReader in(StandardMessages("KVELAN.DTB"));
  in.ExpectTag(kOpenTag);
  const uint16_t species = in.Word("Error Reading Species Count");
  // This must come before the loop, which writes as many records as the file's count says and has
  // no other limit.
  if (species > kMaxSpecies) in.Invalid("Error Reading Species Count");
  for (int n = 1; n <= species; ++n) ReadSpecies(in, n);
  // This must be set before the first synonym is read: with the count still at 0, ReadSynonym
  // would refuse each reference.
  SpeciesCount = species;
  const uint8_t synonyms = in.Byte("Error Reading Synonims Count");
  if (synonyms > kMaxSynonyms) in.Invalid("Error Reading Synonims Count");
  for (int k = 1; k <= synonyms; ++k) ReadSynonym(in, k);
  // Set after the last synonym, so the count does not cover records still being read.
  SynonymCount = synonyms;
  in.ExpectTag(kCloseTag);
  in.Close();
}

// Values outside the tables name nothing rather than memory beyond them.
std::string_view ImportanceName(uint8_t value) { return value < 4 ? kImportanceNames[value] : ""; }
// The bound is the length of the table: 7 gives the last entry and 8 an empty text. A new category
// needs an entry in both category tables and a higher bound in both functions.
std::string_view CategoryName(uint8_t value) { return value < 8 ? kCategoryNames[value] : ""; }
std::string_view CategoryLabel(uint8_t value) { return value < 8 ? kCategoryLabels[value] : ""; }

}  // namespace kvelan::catalogue
