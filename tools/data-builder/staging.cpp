/*
 * Fills a folder under a temporary name beside its target and renames it into place once complete.
 * Open must succeed before files are written, and Commit ends the work; without it the destructor
 * removes the staging folder.
 */
#include "tools/data-builder/staging.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

StagedFolder::StagedFolder(fs::path target) : target_(std::move(target)) {
  // A trailing slash leaves filename() empty, so the name is taken one level up: out/src and
  // out/src/ both stage in out/.src.part.
  const fs::path name =
      target_.filename().empty() ? target_.parent_path().filename() : target_.filename();
  const fs::path parent =
      target_.filename().empty() ? target_.parent_path().parent_path() : target_.parent_path();
  staging_ = parent / ("." + name.string() + ".part");
}

StagedFolder::~StagedFolder() {
  std::error_code ec;
  if (!committed_) fs::remove_all(staging_, ec);
}

bool StagedFolder::Open(std::string& error) {
  std::error_code ec;
  // Clears what an interrupted run left; create_directories returns false for a folder that
  // already exists.
  fs::remove_all(staging_, ec);
  if (fs::create_directories(staging_, ec) && !ec) return true;
  error = target_.string() + ": the folder cannot be made beside it (" + ec.message() + ")";
  return false;
}

bool StagedFolder::Commit(std::string& error) {
  std::error_code ec;
  // rename() replaces an empty folder and refuses one that holds anything.
  fs::rename(staging_, target_, ec);
  if (!ec) {
    committed_ = true;
    return true;
  }
  error = target_.string() + ": " + ec.message();
  return false;
}

std::string StagedFolder::Shown(const std::string& message) const {
  std::string shown = message;
  // The search resumes after the inserted target, so replaced text is not scanned again.
  const std::string from = staging_.string(), to = target_.string();
  for (std::size_t at = shown.find(from); at != std::string::npos;
       at = shown.find(from, at + to.size()))
    shown.replace(at, from.size(), to);
  return shown;
}

}  // namespace kvelan::tools
