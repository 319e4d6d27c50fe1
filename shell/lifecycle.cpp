#include "shell/lifecycle.h"

#include <string>
#include <string_view>

#include "catalogue/article_index.h"
#include "catalogue/catalogue.h"
#include "catalogue/data_files.h"
#include "catalogue/datafile_error.h"
#include "catalogue/species_list.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "shell/main_screen.h"
#include "shell/splash.h"
#include "ui/window.h"

namespace kvelan::shell {

namespace {

constexpr uint64_t kRequiredMemory = 300000;
constexpr std::string_view kTitleLine = "Квеланы Ларимовецкой Области:"_cp;

[[noreturn]] void StartUpRefusal(std::string_view message) {
  auto& console = platform::Current();
  console.WriteConsoleLine(kTitleLine);
  console.WriteConsoleLine("Запуск Программы Не Возможен:"_cp);
  console.WriteConsoleLine("       " + std::string(message));
  platform::ExitProgram(1);
}

void InitialiseUnits() {
  graphics::BindGraphicsDevice();
  ui::InitialiseToolkit();
  catalogue::ClearCatalogue();
  catalogue::ClearArticleIndex();
  input::SetQuitHandler(NormalTermination);
  catalogue::SetLeaveGraphicsHandler(graphics::LeaveGraphics);
}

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
  ListSelection = {true, false, false};
  catalogue::ReadArticleIndex();
  catalogue::ReadCatalogue();
  catalogue::BuildSpeciesList(ListSelection);
  catalogue::SortSpeciesList();
  ListTop = 0;
  CreateMainScreenControls();
  graphics::SetTextOpaque(false);
  platform::Current().Pause(pauseMs);
  graphics::dev::FillScreen(7);
}

}  // namespace

void NormalTermination() {
  catalogue::ClearCatalogue();
  graphics::LeaveGraphics();
  auto& console = platform::Current();
  console.WriteConsoleLine(kTitleLine);
  console.WriteConsoleLine("       Нормальное завершение..."_cp);
  platform::ExitProgram(0);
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
