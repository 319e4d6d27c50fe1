// The source folder a curator edits: CSV tables, text files and PNG pictures in UTF-8.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/pictures/convert.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

// A picture of the folder that was not yet in the 16 colours at its size, as it was converted.
struct PictureConversion {
  std::string name;        // the file read, as "species/7/icon.jpg"
  std::string screenName;  // the 16-colour PNG that would be taken as it is, "species/7/icon.png"
  ConvertedPicture converted;
};
using ConversionSink = std::function<void(const PictureConversion&)>;

// Reads and checks the whole folder, adding one message per problem found; sink hears of each
// picture converted as it is made.
void ReadSource(const std::filesystem::path& root, Dataset& dataset, Problems& problems,
                const ConversionSink& sink = {});

// Writes the folder that ReadSource turns back into the same dataset.
bool WriteSource(const Dataset& dataset, const std::filesystem::path& root, std::string& error);

// The lines of a text file of at most maxLines lines, each of which may open with a colour prefix
// {N} that holds for it and the lines after; one message per problem.
std::vector<TextLine> ReadColouredLines(std::string_view text, const std::string& name,
                                        int maxLines, Problems& problems);

// The text that ReadColouredLines turns back into the same lines.
std::string ColouredText(const std::vector<TextLine>& lines);

}  // namespace kvelan::tools
