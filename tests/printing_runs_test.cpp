// Printing from the species card and the article viewer through the print dialogs, on a small
// data set made with the data builder: the buffers byte by byte, the jobs the printer took, what
// a run shows while it works, the settings the dialogs keep, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "articles/viewer.h"
#include "card/card.h"
#include "catalogue/article_index.h"
#include "catalogue/catalogue.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "printing/print_runs.h"
#include "tests/builder_fixture.h"
#include "tests/headless_start.h"
#include "tests/pixel_table.h"
#include "tests/printing_fixture.h"
#include "tests/reader_test_support.h"
#include "tests/test_support.h"
#include "toolkit/commands/build.h"
#include "ui/boxes.h"

namespace kvelan::printing {
namespace {

using kvelan::testing::Ending;
using kvelan::testing::ErrorLine;
using kvelan::testing::Pixel;
using kvelan::testing::ScratchDirectory;
using platform::IndexedPicture;
using platform::PrinterFault;
using testing::Blanks;
using testing::Bytes;
using testing::ReadFile;
using testing::Repeat;
using testing::Text;
using testing::operator+;

Bytes CrLf() { return {0x0D, 0x0A}; }
// A text line as the card and the viewer hold it: padded with blanks to 54 characters.
Bytes Line54(std::string_view cp866) { return Text(cp866) + Blanks(54 - cp866.size()); }

// Where two byte streams first differ, so that a failure does not print both of them.
::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  return ::testing::AssertionFailure() << actual.size() << " bytes, expected " << expected.size()
                                       << "; first difference at " << (a - actual.begin());
}

// --- Screen points ------------------------------------------------------------------------------

struct Point {
  int x, y;
};
constexpr Point kCardPrint{400, 456}, kArticlePrint{402, 456};
constexpr Point kStart{264, 339}, kCancel{374, 339};
constexpr Point kPrinterField{319, 300}, kPrinterArrow{388, 300};
// Inside the check box of module k = 1..4, and on its left frame line.
constexpr Point ModuleBox(int k) { return {245, 139 + 20 * k}; }
constexpr Point ModuleBoxFrame(int k) { return {237, 139 + 20 * k}; }
constexpr Point kPicture = ModuleBox(1), kInformation = ModuleBox(2), kDescription = ModuleBox(3),
                kLabels = ModuleBox(4);

// --- What a run shows ---------------------------------------------------------------------------

// Every string drawn (with its colour), the pictograms, the clearing of their square, the
// erasing of the dialog, and the printer's answers, in order.
class RunLog {
 public:
  struct DrawnText {
    std::string_view text;
    int x, y;
    uint8_t colour;
  };

  static void Start() {
    events_.clear();
    texts_.clear();
    inner_ = graphics::GraphicsEntry;
    graphics::GraphicsEntry = &Record;
  }
  static void Stop() {
    if (graphics::GraphicsEntry == &Record) graphics::GraphicsEntry = inner_;
  }
  static void Note(const std::string& event) { events_.push_back(event); }
  static std::string TextEvent(std::string_view cp866, uint8_t colour) {
    return std::string(cp866) + "/" + std::to_string(colour);
  }

  // What the last print dialog's run showed, between the dialog's title and its erasing: the
  // pictograms, the printer and the texts of the boxes.
  static std::vector<std::string> LastRun() {
    const std::string title = TextEvent("Параметры Печати"_cp, 9);
    const auto from = std::find(events_.rbegin(), events_.rend(), title).base();
    const auto to = std::find(from, events_.end(), kDialogErased);
    std::vector<std::string> run;
    std::copy_if(from, to, std::back_inserter(run), [](const std::string& e) {
      return e.find('/') == std::string::npos || BoxTexts().contains(e);
    });
    return run;
  }

  static bool Drew(const DrawnText& t) {
    return std::any_of(texts_.begin(), texts_.end(), [&t](const Drawn& d) {
      return d.text == t.text && d.x == t.x && d.y == t.y && d.colour == t.colour;
    });
  }

  static constexpr const char* kDialogErased = "dialog erased";

 private:
  static const std::set<std::string>& BoxTexts() {
    static const std::set<std::string> texts = {
        TextEvent("Печать"_cp, 14),
        TextEvent("Создается Буфер Печати"_cp, 9),
        TextEvent("В Файле PRNBUFF.$$$"_cp, 9),
        TextEvent("Печать"_cp, 12),
        TextEvent("Ждите Идет Печать"_cp, 9),
        TextEvent("Лазерный Принтер"_cp, 12),
        TextEvent("Ждите Идет Загрузка Шрифта"_cp, 9),
        TextEvent("Лазерый Принтер"_cp, 12),
        TextEvent("Ждите Идет Передача Данных"_cp, 9),
        TextEvent("Принтер Выключен, Или Отсутствует"_cp, 14),
        TextEvent("Alba-minor.pdf", 9),
        TextEvent("Alba-minor-2.pdf", 9),
        TextEvent("Статья-1.pdf"_cp, 9),
        TextEvent("Невозможно Записать Файл PDF"_cp, 14),
    };
    return texts;
  }

  static void Record(uint8_t function, graphics::DeviceArgs& args) {
    if (function == graphics::fn::DrawString) {
      const auto* counted = static_cast<const uint8_t*>(args.p);
      const std::string text(reinterpret_cast<const char*>(counted + 1), counted[0]);
      const graphics::DeviceState& state = graphics::State();
      events_.push_back(TextEvent(text, state.drawColour));
      texts_.push_back({text, state.penX, state.penY, state.drawColour});
    } else if (function == graphics::fn::DrawPicture) {
      for (int n = 1; n <= 3; ++n)
        if (args.p == graphics::PictogramTable[n - 1].data())
          events_.push_back("pictogram " + std::to_string(n));
    } else if (function == graphics::fn::FillBox) {
      const int box[] = {args.a, args.b, args.c, args.d};
      if (std::ranges::equal(box, std::initializer_list<int>{600, 440, 631, 471}))
        events_.push_back("pictograms cleared");
      if (std::ranges::equal(box, std::initializer_list<int>{192, 90, 446, 367}))
        events_.push_back(kDialogErased);
    }
    inner_(function, args);
  }

  static inline std::vector<std::string> events_;
  struct Drawn {
    std::string text;
    int x, y;
    uint8_t colour;
  };
  static inline std::vector<Drawn> texts_;
  static inline graphics::DeviceFunction inner_ = nullptr;
};

// The headless printer, noting its answers in the log.
class LoggingPlatform : public platform::HeadlessPlatform {
 public:
  bool OpenPrinter(std::string_view title,
                   platform::PrinterFormat format = platform::PrinterFormat::Raw) override {
    const bool ok = HeadlessPlatform::OpenPrinter(title, format);
    RunLog::Note(ok ? "job opened" : "printer out of reach");
    return ok;
  }
  bool WritePrinter(const uint8_t* bytes, std::size_t count) override {
    const bool ok = HeadlessPlatform::WritePrinter(bytes, count);
    if (!ok) RunLog::Note("transfer failed");
    return ok;
  }
  bool ClosePrinter() override {
    const bool ok = HeadlessPlatform::ClosePrinter();
    RunLog::Note(ok ? "job taken" : "job refused");
    return ok;
  }
};

// --- The data set -------------------------------------------------------------------------------

// Species 1 with two description lines and two finds, the second without a date; species 2
// with one line and no finds; the builder fixture's article with its two lines.
class Printing : public tools::testing::SourceFolder {
 protected:
  void SetUp() override {
    SourceFolder::SetUp();
    Write("species.csv",
          "id,latin,author,russian,importance,category\n"
          "1,Alba minor,L.,Альба малая,1,4\n"
          "2,Beta,Mill.,Бета,0,0\n");
    Write("synonyms.csv", "species,synonym,author\n");
    Write("localities.csv",
          "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
          "1,10,20,Лес,у реки,,12.05.1985,LE,Иванов,15\n"
          "1,30,40,Поле,,,,MW,Петров,7\n");
    Remove("species");
    const std::string descriptions[] = {"Первая строка\n{12}Вторая\n", "Одна\n"};
    for (int id = 1; id <= 2; ++id) {
      const std::string folder = "species/" + std::to_string(id) + "/";
      Write(folder + "description.txt", descriptions[id - 1]);
      WritePicture(folder + "icon.png", tools::testing::SolidPicture(140, 175, 15));
      WritePicture(folder + "picture.png", tools::testing::SolidPicture(320, 400, 15));
    }
    const auto errors = tools::BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
    kvelan::testing::CopyDataFiles(out);
    softFont_ = ReadFile("KVELAN.LSF");
    ASSERT_FALSE(softFont_.empty());
  }
  void TearDown() override {
    RunLog::Stop();
    SourceFolder::TearDown();
  }

  // Start-up as far as the two screens need it, then the screens the body opens.
  Ending Run(const std::function<void()>& screens) {
    platform_->Key(input::kEscape, 50);  // leaves the last screen
    return kvelan::testing::RunToEnd(*platform_, [&] {
      kvelan::testing::StartGraphics();
      graphics::dev::FillScreen(2);
      graphics::ReadResourceIndex();
      graphics::LoadPictograms();
      catalogue::ClearCatalogue();
      catalogue::ClearArticleIndex();
      catalogue::ReadArticleIndex();
      catalogue::ReadCatalogue();
      card::InitSpeciesCard();
      articles::SetUpArticles();
      input::ResetMouse();
      input::ShowPointer();
      RunLog::Start();
      screens();
      RunLog::Stop();
      throw platform::ProgramExit{0};
    });
  }
  static std::function<void()> Card(int species) {
    return [species] { card::OpenSpeciesCard(species); };
  }
  static void Article() { articles::OpenArticle(1); }

  // A fresh program for the next case of a table.
  void Fresh() {
    platform_ = std::make_unique<LoggingPlatform>();
    std::filesystem::remove("PRNBUFF.$$$");
    for (const char* name : {"Alba-minor.pdf", "Alba-minor-2.pdf", "Статья-1.pdf"})
      std::filesystem::remove(name);
  }
  void Click(Point p) {
    platform_->Move(p.x, p.y, 50);
    platform_->Press(platform::kLeftButton, 20);
    platform_->Release();
  }
  void Clicks(const std::vector<Point>& points) {
    for (const Point& p : points) Click(p);
  }
  void Key(uint8_t code) { platform_->Key(code, 50); }
  void Snapshot(const std::string& name) { platform_->Snapshot(Shot(name), 50); }
  std::string Shot(const std::string& name) const {
    return (dir_.Path() / (name + ".png")).string();
  }
  IndexedPicture Read(const std::string& name) const {
    IndexedPicture picture;
    std::string error;
    EXPECT_TRUE(platform::ReadPng(Shot(name), picture, error)) << name << ": " << error;
    return picture;
  }
  const std::vector<std::vector<uint8_t>>& Jobs() const { return platform_->PrintedJobs(); }
  static Bytes Buffer() { return ReadFile("PRNBUFF.$$$"); }

  ScratchDirectory dir_;
  std::unique_ptr<LoggingPlatform> platform_ = std::make_unique<LoggingPlatform>();
  Bytes softFont_;
};

// --- The expected buffers -----------------------------------------------------------------------

const Bytes kDotMatrixStart = {0x0A};                  // the species run's first line feed
const Bytes kDotMatrixText = Bytes{0x1B, 0x40} +       // ESC @: reset
                             CrLf() +                  // CR LF
                             Bytes{0x1B, 0x78, 0x01};  // ESC x 1: near letter quality

Bytes DotMatrixLine(std::string_view cp866) { return Blanks(13) + Line54(cp866) + CrLf(); }
Bytes LaserLine(std::string_view cp866) { return Blanks(12) + Line54(cp866) + CrLf(); }

Bytes Separator() { return Blanks(9) + Repeat('_', 55) + CrLf(); }

// Species 1's two labels, the second one's data line without a date.
Bytes Labels() {
  return Text("         Этикетка #1 из 2. Гербарий: LE."_cp) + CrLf() +  // heading
         Blanks(13) + Text("Лес"_cp) + CrLf() +                          // place lines
         Blanks(13) + Text("у реки"_cp) + CrLf() +                       //
         Blanks(13) + CrLf() +                                           // the empty third line
         Text("             Дата: 12.05.1985 N#15 Коллектор: Иванов"_cp) + CrLf() +  // data
         Separator() +                                                               //
         Text("         Этикетка #2 из 2. Гербарий: MW."_cp) + CrLf() +              // heading
         Blanks(13) + Text("Поле"_cp) + CrLf() +                                     // place lines
         Blanks(13) + CrLf() +                                                       //
         Blanks(13) + CrLf() +                                                       //
         Text(" N#7 Коллектор: Петров"_cp) + CrLf() +  // no date: the number comes first
         Separator();
}

TEST_F(Printing, SpeciesAndArticleBuffersOnBothPrinters) {
  struct Case {
    const char* what;
    std::function<void()> screen;
    Point print;
    std::vector<Point> choices;  // in the dialog, before "Начать"
    bool laser;
    Bytes buffer;
  };
  const Bytes description = DotMatrixLine("Первая строка"_cp) + DotMatrixLine("Вторая"_cp);
  const Case cases[] = {
      {"only the description, dot-matrix",
       Card(1),
       kCardPrint,
       {kInformation},
       false,
       kDotMatrixStart + kDotMatrixText + description},
      {"only the description, laser",
       Card(1),
       kCardPrint,
       {kInformation, kPrinterField},
       true,
       CrLf() + LaserLine("Первая строка"_cp) + LaserLine("Вторая"_cp)},
      {"only the labels, dot-matrix",
       Card(1),
       kCardPrint,
       {kInformation, kDescription, kLabels},
       false,
       kDotMatrixStart + kDotMatrixText + Labels()},
      {"only the labels, laser",
       Card(1),
       kCardPrint,
       {kInformation, kDescription, kLabels, kPrinterArrow},
       true,
       CrLf() + Labels()},
      {"only the labels of a species without finds, dot-matrix",
       Card(2),
       kCardPrint,
       {kInformation, kDescription, kLabels},
       false,
       kDotMatrixStart},
      {"only the labels of a species without finds, laser",
       Card(2),
       kCardPrint,
       {kInformation, kDescription, kLabels, kPrinterField},
       true,
       {}},
      {"an article, dot-matrix",
       Article,
       kArticlePrint,
       {},
       false,
       Bytes{0x0A} + kDotMatrixText + DotMatrixLine("Заголовок"_cp) + DotMatrixLine("{текст}"_cp)},
      {"an article, laser",
       Article,
       kArticlePrint,
       {kPrinterField},
       true,
       Bytes{0x1B, 'E'} +                          // ESC E: printer reset
           Bytes{0x1B, '(', '8', '6', '6', 'X'} +  // ESC ( 866 X: the soft font again
           DotMatrixLine("Заголовок"_cp) + DotMatrixLine("{текст}"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Click(c.print);
    Clicks(c.choices);
    Click(kStart);
    ASSERT_EQ(Run(c.screen).code, 0);
    EXPECT_TRUE(SameBytes(Buffer(), c.buffer)) << "PRNBUFF.$$$";
    ASSERT_EQ(Jobs().size(), 1u) << "one job, sent even when empty";
    EXPECT_TRUE(SameBytes(Jobs()[0], c.laser ? softFont_ + c.buffer : c.buffer)) << "the job";
  }
}

// The wait sign and the information box while the buffer is made, the printer sign while it is
// sent under its progress boxes, then the square cleared; a printer out of reach gives its
// message box there. With every module off nothing at all happens.
TEST_F(Printing, WhatARunShows) {
  const auto T = RunLog::TextEvent;
  const std::vector<std::string> announce = {"pictogram 3", T("Печать"_cp, 14),
                                             T("Создается Буфер Печати"_cp, 9),
                                             T("В Файле PRNBUFF.$$$"_cp, 9), "pictogram 2"};
  const auto with = [&announce](std::vector<std::string> rest) {
    std::vector<std::string> all = announce;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  struct Case {
    const char* what;
    std::vector<Point> choices;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"dot-matrix",
       {},
       with({"job opened", T("Печать"_cp, 12), T("Ждите Идет Печать"_cp, 9), "job taken",
             "pictograms cleared"})},
      {"laser",
       {kPrinterField},
       with({"job opened", T("Лазерный Принтер"_cp, 12), T("Ждите Идет Загрузка Шрифта"_cp, 9),
             T("Лазерый Принтер"_cp, 12), T("Ждите Идет Передача Данных"_cp, 9), "job taken",
             "pictograms cleared"})},
      {"every module off", {kInformation, kDescription}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Click(kCardPrint);
    Clicks(c.choices);
    Click(kStart);
    ASSERT_EQ(Run(Card(1)).code, 0);
    EXPECT_EQ(RunLog::LastRun(), c.shown);
    EXPECT_EQ(Jobs().size(), c.shown.empty() ? 0u : 1u);
    EXPECT_EQ(std::filesystem::exists("PRNBUFF.$$$"), !c.shown.empty());
  }
}

// A printer out of reach, at any step of either copy, gives the message box; the screen printing
// started from is then as it was, the buffer stays on disk and the program goes on.
TEST_F(Printing, PrinterOutOfReachLeavesTheScreenAsItWas) {
  const auto T = RunLog::TextEvent;
  struct Case {
    const char* what;
    std::function<void()> screen;
    Point print;
    std::vector<Point> choices;
    PrinterFault fault;
    std::size_t faultAfter;  // bytes of the buffer, after the soft font in a laser job
    std::string failure;     // the printer's answer
  };
  const Case cases[] = {
      {"card, dot-matrix, no printer",
       Card(1),
       kCardPrint,
       {},
       PrinterFault::Open,
       0,
       "printer out of reach"},
      {"card, laser, a transfer failing in the buffer",
       Card(1),
       kCardPrint,
       {kPrinterField},
       PrinterFault::Write,
       100,
       "transfer failed"},
      {"article, dot-matrix, the job refused",
       Article,
       kArticlePrint,
       {},
       PrinterFault::Close,
       0,
       "job refused"},
      {"article, laser, no printer",
       Article,
       kArticlePrint,
       {kPrinterArrow},
       PrinterFault::Open,
       0,
       "printer out of reach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    platform_->SetPrinterFault(c.fault, softFont_.size() + c.faultAfter);
    Snapshot("before");
    Click(c.print);
    Clicks(c.choices);
    Click(kStart);
    Key(input::kEscape);  // the message box
    Snapshot("after");
    ASSERT_EQ(Run(c.screen).code, 0);
    const std::vector<std::string> shown = RunLog::LastRun();
    const std::vector<std::string> box = {c.failure, T("Печать"_cp, 12),
                                          T("Принтер Выключен, Или Отсутствует"_cp, 14)};
    EXPECT_NE(std::search(shown.begin(), shown.end(), box.begin(), box.end()), shown.end())
        << "the message box after the failure";
    EXPECT_EQ(shown.back(), "pictograms cleared");
    EXPECT_TRUE(Jobs().empty());
    EXPECT_FALSE(platform_->PrinterJobOpen()) << "the job given up";
    EXPECT_FALSE(Buffer().empty()) << "the buffer stays";
    EXPECT_EQ(Read("after").pixels, Read("before").pixels) << "the screen as it was";
  }
}

// A buffer that cannot be made ends the program, with the message of the run.
TEST_F(Printing, BufferFailureEndsTheProgram) {
  struct Case {
    const char* what;
    std::function<void()> screen;
    Point print;
    std::vector<Point> choices;
    std::string_view message;
  };
  const Case cases[] = {
      {"species, dot-matrix", Card(1), kCardPrint, {}, kBufferFailure},
      {"species, laser", Card(1), kCardPrint, {kPrinterField}, kLaserBufferFailure},
      {"article, dot-matrix", Article, kArticlePrint, {}, kLaserBufferFailure},
      {"article, laser", Article, kArticlePrint, {kPrinterField}, kLaserBufferFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    std::filesystem::create_directory("PRNBUFF.$$$");  // cannot be created as a file
    Click(c.print);
    Clicks(c.choices);
    Click(kStart);
    const Ending ending = Run(c.screen);
    EXPECT_EQ(ending.code, 1);
    EXPECT_EQ(ending.LastLine(), ErrorLine(Utf8FromCp866(c.message)));
    EXPECT_TRUE(Jobs().empty());
  }
}

// --- The dialogs --------------------------------------------------------------------------------

constexpr uint8_t kFace = 7, kWhite = 15, kBlack = 0, kShadow = 8, kBlue = 1;

// The window, the groove, the buttons and the selector that both dialogs draw.
const Pixel kCommonPixels[] = {
    {192, 200, kBlack, "window outline, left"},
    {445, 200, kBlack, "window outline, right"},
    {192, 366, kBlack, "window outline, bottom"},
    {197, 242, kShadow, "groove shadow, left end"},
    {440, 242, kShadow, "groove shadow, right end"},
    {197, 243, kWhite, "groove highlight, left end"},
    {440, 243, kWhite, "groove highlight, right end"},
    {196, 242, kFace, "the groove starts at x 197"},
    {441, 242, kFace, "the groove ends at x 440"},
    {214, 327, kBlack, "Начать: outline"},
    {215, 328, kWhite, "Начать: raised"},
    {324, 327, kBlack, "Отменить: outline"},
    {325, 328, kWhite, "Отменить: raised"},
    {272, 290, kWhite, "selector field"},
    {373, 287, kBlack, "selector arrow button"},
};

TEST_F(Printing, DialogsLayout) {
  struct Case {
    const char* what;
    std::function<void()> screen;
    Point print;
    std::vector<Pixel> pixels;
    std::vector<RunLog::DrawnText> texts;  // at their pen positions
  };
  const std::string_view title = "О семействе"_cp;
  const Case cases[] = {
      {"species",
       Card(1),
       kCardPrint,
       {
           {237, 151, kShadow, "check box 1 frame"},
           {240, 155, kWhite, "Рисунок unmarked"},
           {241, 175, kBlue, "Информация marked"},
           {241, 195, kBlue, "Описание marked"},
           {241, 215, kWhite, "Гербарные этикетки unmarked"},
       },
       {{"Параметры Печати"_cp, 256, 109, 9},
        {"Модули для печати:"_cp, 249, 142, 12},
        {" - Рисунок"_cp, 256, 167, 14},
        {" - Информация"_cp, 256, 187, 14},
        {" - Описание"_cp, 256, 207, 14},
        {" - Гербарные этикетки"_cp, 256, 227, 14},
        {"Тип принтера:"_cp, 269, 272, 12}}},
      {"article",
       Article,
       kArticlePrint,
       {{240, 155, kFace, "no check boxes"}, {241, 175, kFace, "no check boxes"}},
       {{"Параметры Печати"_cp, 256, 109, 9},
        {"Печать Статьи"_cp, 269, 172, 12},
        {title, 319 - 4 * 11, 197, 9},  // centred on the window
        {"Тип Принтера:"_cp, 269, 272, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Click(c.print);
    Snapshot("dialog");
    Key(input::kEscape);
    ASSERT_EQ(Run(c.screen).code, 0);
    const IndexedPicture shot = Read("dialog");
    const auto at = [&shot](int x, int y) { return shot.At(x, y); };
    kvelan::testing::ExpectPixels(kCommonPixels, at);
    kvelan::testing::ExpectPixels(std::span<const Pixel>(c.pixels), at);
    for (const RunLog::DrawnText& text : c.texts)
      EXPECT_TRUE(RunLog::Drew(text)) << text.x << "," << text.y << " colour " << int{text.colour};
  }
}

// The marks of the four check boxes as a dialog shows them: the cross's corner pixel.
std::vector<Pixel> Marks(const ModuleSettings& modules) {
  std::vector<Pixel> pixels;
  for (int k = 1; k <= kModuleCount; ++k)
    pixels.push_back({241, 135 + 20 * k, modules[k - 1] ? kBlue : kWhite, "module mark"});
  return pixels;
}

bool SameArea(const IndexedPicture& a, const IndexedPicture& b, const graphics::Rect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}
constexpr graphics::Rect kSelectorField{269, 287, 369, 313};

// The marks changed and the printer type switched are kept when the dialog is left with
// "Отменить" or Esc: the next dialog shows them and "Начать" prints with them. A click on a
// check box's frame line changes nothing.
TEST_F(Printing, SettingsKeptAfterCancelAndEsc) {
  for (const bool byEsc : {false, true}) {
    SCOPED_TRACE(byEsc ? "Esc" : "Отменить");
    Fresh();
    Click(kCardPrint);
    Clicks({kPicture, kInformation, ModuleBoxFrame(kDescriptionModule + 1), kPrinterField});
    Snapshot("changed");
    if (byEsc) Key(input::kEscape);
    else Click(kCancel);
    Click(kCardPrint);
    Snapshot("again");
    Click(kStart);
    ASSERT_EQ(Run(Card(1)).code, 0);

    const IndexedPicture changed = Read("changed"), again = Read("again");
    const auto at = [&again](int x, int y) { return again.At(x, y); };
    kvelan::testing::ExpectPixels(std::span<const Pixel>(Marks({true, false, true, false})), at);
    EXPECT_TRUE(SameArea(again, changed, kSelectorField)) << "\"Лазерный\" again";
    // One job, on the laser printer: the picture and the description.
    const Bytes description = CrLf() + LaserLine("Первая строка"_cp) + LaserLine("Вторая"_cp);
    const Bytes buffer = Buffer();
    ASSERT_EQ(buffer.size(), 68824 + description.size());
    EXPECT_TRUE(SameBytes(
        Bytes(buffer.end() - static_cast<std::ptrdiff_t>(description.size()), buffer.end()),
        description));
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_TRUE(SameBytes(Jobs()[0], softFont_ + buffer));
  }
}

// The printer type chosen in one dialog is the other's.
TEST_F(Printing, PrinterTypeSharedByBothDialogs) {
  struct Case {
    const char* what;
    Point firstPrint, secondPrint;
    std::function<void()> screens;
    Bytes bufferStart;
  };
  const Case cases[] = {
      {"from the article to the species",
       kArticlePrint,
       kCardPrint,
       [] {
         Article();
         card::OpenSpeciesCard(1);
       },
       {}},
      {"from the species to the article",
       kCardPrint,
       kArticlePrint,
       [] {
         card::OpenSpeciesCard(1);
         Article();
       },
       {0x1B, 'E'}},  // the laser article run's reset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Click(c.firstPrint);
    Click(kPrinterArrow);
    Snapshot("switched");
    Click(kCancel);
    Key(input::kEscape);  // leaves the first screen
    Click(c.secondPrint);
    Snapshot("second");
    Click(kStart);
    ASSERT_EQ(Run(c.screens).code, 0);

    EXPECT_TRUE(SameArea(Read("second"), Read("switched"), kSelectorField)) << "\"Лазерный\"";
    ASSERT_EQ(Jobs().size(), 1u);
    const Bytes buffer = Buffer();
    EXPECT_TRUE(SameBytes(Jobs()[0], softFont_ + buffer)) << "the soft font first";
    EXPECT_TRUE(std::equal(c.bufferStart.begin(), c.bufferStart.end(), buffer.begin()));
  }
}

// --- The PDF printer -----------------------------------------------------------------------------

constexpr Point kChoosePdf = kPrinterField;  // clicked twice: "Лазерный", then "PDF"

// The pages made into a file named after what was printed, under the progress box with its
// name, then the same bytes as one PDF job; nothing of the raw printers' buffer. A name that is
// taken gets a number; the file there stays as it was. The choice is kept for the next dialog.
TEST_F(Printing, PdfPrinterThroughTheDialogs) {
  const auto T = RunLog::TextEvent;
  const Bytes earlier = Text("an earlier print");
  struct Case {
    const char* what;
    std::function<void()> screen;
    Point print;
    std::vector<Point> choices;
    bool earlierFile;       // Alba-minor.pdf is there already
    std::string_view file;  // CP866, as the box shows it
  };
  const Case cases[] = {
      {"a card", Card(1), kCardPrint, {kChoosePdf, kChoosePdf}, false, "Alba-minor.pdf"},
      {"a card again",
       Card(1),
       kCardPrint,
       {kPrinterArrow, kPrinterArrow},
       true,
       "Alba-minor-2.pdf"},
      {"an article", Article, kArticlePrint, {kChoosePdf, kChoosePdf}, false, "Статья-1.pdf"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.earlierFile) ScratchDirectory::Write("Alba-minor.pdf", earlier);
    Click(c.print);
    Clicks(c.choices);
    Click(kStart);
    ASSERT_EQ(Run(c.screen).code, 0);
    const std::string file = Utf8FromCp866(c.file);
    EXPECT_TRUE(RunLog::Drew({"PDF", 308, 307, kBlue})) << "the third choice in the field";
    EXPECT_EQ(RunLog::LastRun(), (std::vector<std::string>{
                                     "pictogram 3", T("Печать"_cp, 14), T(c.file, 9), "pictogram 2",
                                     "job opened", T("Печать"_cp, 12), T("Ждите Идет Печать"_cp, 9),
                                     "job taken", "pictograms cleared"}));
    const Bytes pdf = ReadFile(file);
    EXPECT_TRUE(std::string(pdf.begin(), pdf.end()).starts_with("%PDF-")) << file;
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_TRUE(SameBytes(Jobs()[0], pdf)) << "the job is the file";
    EXPECT_EQ(platform_->PrintedFormats()[0], platform::PrinterFormat::Pdf);
    EXPECT_FALSE(std::filesystem::exists("PDFBUFF.$$$")) << "renamed";
    EXPECT_FALSE(std::filesystem::exists("PRNBUFF.$$$"));
    if (c.earlierFile) {
      EXPECT_EQ(ReadFile("Alba-minor.pdf"), earlier);
    }
  }
}

// A third click brings the dot-matrix printer back; "PDF" chosen in the article dialog is the
// species dialog's choice too.
TEST_F(Printing, PdfIsTheThirdChoiceOfOne) {
  struct Case {
    const char* what;
    std::vector<Point> choices;
    std::function<void()> screens;
    platform::PrinterFormat format;
  };
  const Case cases[] = {
      {"three clicks",
       {kChoosePdf, kChoosePdf, kPrinterArrow},
       Card(1),
       platform::PrinterFormat::Raw},
      {"chosen in the article dialog",
       {kPrinterArrow, kPrinterArrow, kCancel},
       [] {
         Article();
         card::OpenSpeciesCard(1);
       },
       platform::PrinterFormat::Pdf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const bool viaArticle = c.format == platform::PrinterFormat::Pdf;
    Click(viaArticle ? kArticlePrint : kCardPrint);
    Clicks(c.choices);
    if (viaArticle) {
      Key(input::kEscape);  // leaves the article
      Click(kCardPrint);
    }
    Click(kStart);
    ASSERT_EQ(Run(c.screens).code, 0);
    ASSERT_EQ(platform_->PrintedFormats().size(), 1u);
    EXPECT_EQ(platform_->PrintedFormats()[0], c.format);
    EXPECT_EQ(std::filesystem::exists("Alba-minor.pdf"), viaArticle);
    EXPECT_EQ(std::filesystem::exists("PRNBUFF.$$$"), !viaArticle);
  }
}

// No print queue at all: the file is the result, without a box. A queue out of reach gives its
// message box and the file stays; a file that cannot be written gives its own and no job. The
// screen printing started from is then as it was and the program goes on.
TEST_F(Printing, PdfFailures) {
  const auto T = RunLog::TextEvent;
  struct Case {
    const char* what;
    PrinterFault fault;
    std::size_t faultAfter;
    bool unwritable;               // the temporary name is taken by a folder
    std::vector<std::string> box;  // the message box's title and text, none when empty
    bool file;
  };
  const std::vector<std::string> unreachable = {T("Печать"_cp, 12),
                                                T("Принтер Выключен, Или Отсутствует"_cp, 14)};
  const Case cases[] = {
      {"no queue", PrinterFault::NoQueue, 0, false, {}, true},
      {"no printer", PrinterFault::Open, 0, false, unreachable, true},
      {"a transfer failing", PrinterFault::Write, 100, false, unreachable, true},
      {"the job refused", PrinterFault::Close, 0, false, unreachable, true},
      {"the file cannot be written",
       PrinterFault::None,
       0,
       true,
       {T("Печать"_cp, 12), T("Невозможно Записать Файл PDF"_cp, 14)},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    platform_->SetPrinterFault(c.fault, c.faultAfter);
    if (c.unwritable) std::filesystem::create_directory("PDFBUFF.$$$");
    Snapshot("before");
    Click(kCardPrint);
    Clicks({kChoosePdf, kChoosePdf});
    Click(kStart);
    if (!c.box.empty()) Key(input::kEscape);  // the message box
    Snapshot("after");
    ASSERT_EQ(Run(Card(1)).code, 0);
    const std::vector<std::string> shown = RunLog::LastRun();
    if (c.box.empty()) {
      EXPECT_EQ(std::count(shown.begin(), shown.end(), "pictogram 2"), 0) << "nothing sent";
      // The last progress box was that of the pages: one page, the whole bar of 200 columns.
      EXPECT_EQ(ui::Progress.currentX, ui::Progress.endX) << "a full bar after the last page";
      EXPECT_EQ(ui::Progress.endX, (639 - 220) / 2 + 220 - 10) << "a bar of 200 in a box of 220";
    } else {
      EXPECT_NE(std::search(shown.begin(), shown.end(), c.box.begin(), c.box.end()), shown.end())
          << "the message box";
    }
    EXPECT_EQ(shown.back(), "pictograms cleared");
    EXPECT_TRUE(Jobs().empty());
    EXPECT_FALSE(platform_->PrinterJobOpen()) << "the job given up";
    EXPECT_EQ(std::filesystem::exists("Alba-minor.pdf"), c.file);
    EXPECT_EQ(Read("after").pixels, Read("before").pixels) << "the screen as it was";
    EXPECT_EQ(std::filesystem::is_directory("PDFBUFF.$$$"), c.unwritable) << "the folder stays";
    std::filesystem::remove("PDFBUFF.$$$");
  }
}

}  // namespace
}  // namespace kvelan::printing
