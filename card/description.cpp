/*
 * Reads one species' block from KVELAN.DSC by seeking to the offset in its catalogue record, then
 * checking the tags around the counted lines.
 */
#include "card/description.h"

#include "catalogue/catalogue.h"
#include "catalogue/framing.h"

namespace kvelan::card {

void LoadDescription(int speciesIndex, DescriptionText& text) {
  constexpr std::string_view kSize = "Error Reading Description Size";
  catalogue::DataReader in(catalogue::StandardMessages("KVELAN.DSC"));
  in.Seek(catalogue::Species(speciesIndex).descriptionOffset);
  in.ExpectTag(catalogue::kOpenTag);
  const uint8_t count = in.Byte(kSize);
  // The count byte can reach 255 but the arrays hold 200 lines, so it is checked before anything
  // is stored.
  if (count > kMaxDescriptionLines) in.Invalid(kSize);
  for (int i = 0; i < count; ++i) {
    text.descriptionColours[i] = in.Byte("Error Reading Description Line Color");
    DescriptionLine& line = text.descriptionLines[i];
    in.Text(line, "Error Reading Description Line Length", "Error Reading Description Line");
    line.PadWithBlanks();
  }
  text.descriptionCount = count;
  in.ExpectTag(catalogue::kCloseTag);
  in.Close();
  text.descriptionTop = 0;
}

}  // namespace kvelan::card
