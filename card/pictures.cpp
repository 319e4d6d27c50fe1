/*
 * Unpacks one species' picture from a data file straight into a block that the card owns. The two
 * public loaders supply the file, the catalogue offset, the row width and the messages; the shared
 * routine seeks, checks the framing and unpacks.
 */
#include "card/pictures.h"

#include "catalogue/catalogue.h"
#include "catalogue/framing.h"
#include "graphics/resources.h"

namespace kvelan::card {

namespace {

void LoadSpeciesPicture(const char* fileName, int32_t offset, uint8_t* block, std::size_t blockSize,
                        int n0, const graphics::PackedPictureMessages& messages) {
  catalogue::DataReader in(catalogue::StandardMessages(fileName));
  in.Seek(offset);
  // The tags stand the other way round from those of a localities block: the close tag leads the
  // entry and the open tag ends it.
  in.ExpectTag(catalogue::kCloseTag);
  in.ExpectBlank();
  const uint16_t width = in.Word(messages.width);
  const uint16_t height = in.Word(messages.height);
  graphics::UnpackRows(in, block, blockSize, n0, width, height, messages);
  in.ExpectBlank();
  in.ExpectTag(catalogue::kOpenTag);
  in.ExpectBlank();
  in.Close();
}

}  // namespace

void LoadSpeciesImage(int speciesIndex, ImageBlock& imageBlock) {
  LoadSpeciesPicture("KVELAN.IMG", catalogue::Species(speciesIndex).imageOffset, imageBlock.data(),
                     imageBlock.size(), kImageBytesPerRow,
                     {"Error Reading Species Image Width", "Error Reading Species Image Height",
                      "Error Reading Species Image Size", "Error Reading Species Image"});
}

// The rows take 4 x 176 x 18 = 12672 bytes, which leaves 8 of the block's 12680 for its header.
void LoadSpeciesIcon(int speciesIndex, IconBlock& iconBlock) {
  LoadSpeciesPicture("KVELAN.ICN", catalogue::Species(speciesIndex).iconOffset, iconBlock.data(),
                     iconBlock.size(), kIconBytesPerRow,
                     {"Error Reading Species Icon Width", "Error Reading Species Icon Height",
                      "Error Reading Species Icon Size", "Error Reading Species Icon"});
}

}  // namespace kvelan::card
