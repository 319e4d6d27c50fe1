// The article viewer: the window of one article with its coloured text in a scrollable box, the
// picture shown with its caption, a button per picture and the print button.
#pragma once

#include <cstdint>

#include "printing/print_data.h"
#include "ui/window.h"

namespace kvelan::articles {

inline constexpr int kTextRows = 10;  // lines the text box shows at once

// Printing goes through the print buffer file on the current drive, which needs this much room.
inline constexpr uint64_t kPrintSpaceNeeded = 20000;

extern uint8_t CurrentArticle;  // 1..ArticleCount
// Lines scrolled off the top of the text box: 16 bits, so that the last of 300 lines is reached.
extern uint16_t ArticleTop;
extern uint8_t PictureCount;    // the index entry's, 1..6
extern uint8_t CurrentPicture;  // the picture shown, 0 before the first
extern ui::Window ArticleWindow;

// Once at start-up, after the article index is read: the window and its controls, and the place
// of the picture block. Draws nothing.
void SetUpArticles();

// The viewer of article 1..ArticleCount, until Esc, "Выход" or the close box. Returns with the
// viewer's area, title bar included, light grey and the pointer hidden.
void OpenArticle(int article);

// Reads and shows picture 1..PictureCount with its caption; the picture already shown stays.
void ShowPicture(int picture);
// The visible lines ArticleTop + 1 .. ArticleTop + 10, each over the full width of its row.
void DrawArticleText();
void DrawCaption();

// The text table and the title of the article last opened, as the print dialog takes them.
const printing::ArticlePrintData& ArticleForPrinting();

}  // namespace kvelan::articles
