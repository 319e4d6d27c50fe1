/*
 * Brings the program up, runs its main loop and ends it. RunKvelan prepares the units, checks the
 * machine and the data files while still in text mode, loads everything behind the splash and
 * hands over to the main screen, whose picture buffer, list selection and scroll position are
 * first filled here. Refusals, read errors and normal exits all pass through End, which does not
 * return.
 */
#include "shell/lifecycle.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "articles/viewer.h"
#include "card/card.h"
#include "catalogue/article_index.h"
#include "catalogue/catalogue.h"
#include "catalogue/data_files.h"
#include "catalogue/datafile_error.h"
#include "catalogue/species_list.h"
#include "distribution/map_screen.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "shell/main_screen.h"
#include "shell/splash.h"
#include "ui/style.h"
#include "ui/window.h"

namespace kvelan::shell {

namespace {

constexpr uint64_t kRequiredMemory = 300000;

// --- Endings ------------------------------------------------------------------------------------

// An ending's message stands seven blanks in from the title.
std::string Indented(std::string_view text) { return "       " + std::string(text); }

// Every end of the run: back to text mode if graphics was entered, the program's title and the
// ending's lines on the console, and the exit code.
[[noreturn]] void End(int exitCode, std::initializer_list<std::string> lines) {
  // A start-up refusal comes before graphics is entered and has nothing to leave; otherwise text
  // mode must be back before the console lines are written.
  if (graphics::State().mode != 0) graphics::LeaveGraphics();
  auto& console = platform::Current();
  console.WriteConsoleLine(std::string(kProgramTitle) + ":");
  for (const std::string& line : lines) console.WriteConsoleLine(line);
  platform::ExitProgram(exitCode);
}

[[noreturn]] void StartUpRefusal(std::string_view message) {
  End(1, {std::string("Запуск Программы Не Возможен:"_cp), Indented(message)});
}

// --- Start-up
// -------------------------------------------------------------------------------------

void InitialiseUnits() {
  graphics::BindGraphicsDevice();
  ui::InitialiseToolkit();
  catalogue::ClearCatalogue();
  catalogue::ClearArticleIndex();
  // A quit request and a failed read reach the endings through these two handlers, so they are
  // installed before Load reads the data.
  input::SetQuitHandler(NormalTermination);
  catalogue::SetAbnormalEndHandler(AbnormalTermination);
}

// The first check that fails ends the program, so at most one refusal is shown. Exactly 300000
// free bytes pass, 299999 do not.
void MakeStartUpChecks() {
  if (!input::MousePresent())
    StartUpRefusal("\"Мышь\" Отсутствует, Или Ее Драйвер Не Загружен..."_cp);
  if (!platform::Current().DisplaySuitable())
    StartUpRefusal("Необходим VGA-совместимый Видеоадаптер..."_cp);
  // The message speaks of 400 kilobytes (with a Latin "o") while the threshold is 300000 bytes.
  if (platform::Current().AvailableMemory() < kRequiredMemory)
    StartUpRefusal("Необходимo 400 Килобайт Оперативной Памяти..."_cp);
  for (const char* name : catalogue::kDataFileNames)
    if (!platform::FileOpensForReading(name))
      StartUpRefusal(std::string("Нет Доступа К Файлу <"_cp) + name + ">...");
}

void Load(int pauseMs) {
  graphics::ReadResourceIndex();
  graphics::LoadLogo(PictureBuffer.data());
  graphics::EnterGraphics();
  DrawSplash(PictureBuffer.data());
  graphics::dev::UseBitmapFont(16, graphics::ScreenFont);
  graphics::LoadPictograms();
  graphics::ShowPictogram(graphics::kWaitSign);
  // Set before BuildSpeciesList and CreateMainScreenControls, which both use it: the first list
  // holds accepted names alone, and the check boxes start with matching marks.
  ListSelection = {true, false, false};
  // The article index must be read before CreateMainScreenControls, which takes the number, titles
  // and positions of the article buttons from it.
  catalogue::ReadArticleIndex();
  catalogue::ReadCatalogue();
  catalogue::BuildSpeciesList(ListSelection);
  catalogue::SortSpeciesList();
  card::InitSpeciesCard();
  articles::SetUpArticles();
  ListTop = 0;
  CreateMainScreenControls();
  distribution::SetUpDistribution();
  graphics::SetTextOpaque(false);
  // The pause starts after loading, so the splash stands for the loading time plus pauseMs.
  platform::Current().Pause(pauseMs);
  graphics::dev::FillScreen(ui::kFace);
}

}  // namespace

void NormalTermination() {
  catalogue::ClearCatalogue();
  End(0, {Indented("Нормальное завершение..."_cp)});
}

void AbnormalTermination(std::string_view cp866Message) {
  End(1, {Indented("Ненормальное Завершение...."_cp), Indented(cp866Message) + "...."});
}

void RunKvelan(int pauseMs) {
  InitialiseUnits();
  MakeStartUpChecks();
  Load(pauseMs);
  DrawMainScreen();
  input::ResetMouse();
  input::ShowPointer();
  MainLoop();
  NormalTermination();
}

}  // namespace kvelan::shell
