/*
 * Builds a folder under a hidden name beside its target and then moves it to the target's name.
 * Open comes first, then writing into Path() and, where an earlier folder is to be replaced,
 * TakeIn for what is kept of it, then Commit or CommitReplacing. Until one of these sets
 * committed_, the destructor removes the hidden folder. Both names share a parent because a rename
 * cannot cross file systems.
 */
#include "toolkit/source/staging.h"

#include "platform/files.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

StagedFolder::StagedFolder(fs::path target) : target_(std::move(target)) {
  // A path that ends in a slash has an empty filename, so its last name is taken from the parent:
  // both "out/data" and "out/data/" give "out/.data.part".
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
  // A run that was killed may have left its hidden folder behind, and its files must not mix with
  // the new ones.
  fs::remove_all(staging_, ec);
  // create_directories also returns false, without an error, when the folder is already there, so
  // both the result and ec are tested.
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

bool StagedFolder::CommitReplacing(std::string& error) {
  std::error_code ec;
  // Over a new or empty target a plain rename is enough, with no earlier folder to keep.
  if (!fs::exists(target_, ec) || fs::is_empty(target_, ec)) return Commit(error);
  if (platform::ExchangeNames(staging_.c_str(), target_.c_str())) {
    // From here staging_ names the earlier folder. A failure to remove it is not reported, since
    // the new folder already has its name.
    committed_ = true;
    fs::remove_all(staging_, ec);  // the earlier folder, under the hidden name now
    return true;
  }
  // A file system that cannot swap names: the earlier folder steps aside for a moment.
  const fs::path aside = staging_.parent_path() / (staging_.stem().string() + ".old");
  // For ".data.part" the stem is ".data", so the earlier folder waits as ".data.old". A filled
  // folder left under that name would make the rename fail.
  fs::remove_all(aside, ec);
  fs::rename(target_, aside, ec);
  if (ec) {
    error = target_.string() + ": " + ec.message();
    return false;
  }
  if (!Commit(error)) {
    // Gives the earlier folder its name back; error keeps the reason that Commit wrote.
    fs::rename(aside, target_, ec);
    return false;
  }
  fs::remove_all(aside, ec);
  return true;
}

namespace {

// Each entry of the folder, until `visit` refuses one (false) or the folder cannot be read (ec).
template <typename Visit>
bool EachEntry(const fs::path& folder, std::error_code& ec, Visit visit) {
  // A failed read ends the loop but still returns true, so callers must test ec as well: false
  // means only that visit refused an entry.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (!visit(it->path())) return false;
  return true;
}

// A second name for the file, or else a copy of it.
void Linked(const fs::path& from, const fs::path& to, std::error_code& ec) {
  // A hard link copies no data, but both names then share one file: writing into it in place would
  // change the earlier folder too.
  fs::create_hard_link(from, to, ec);
  if (!ec) return;
  ec.clear();
  fs::copy_file(from, to, ec);
}

bool TakenIn(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  // symlink_status looks at the link itself; following it would take in the contents of a linked
  // folder, perhaps without end.
  const fs::file_status status = fs::symlink_status(from, ec);
  if (!ec && fs::is_symlink(status)) {
    fs::copy_symlink(from, to, ec);
  } else if (!ec && fs::is_directory(status)) {
    fs::create_directory(to, ec);
    // When an inner entry fails, error already names it, so the return leaves that message alone.
    if (!ec && !EachEntry(from, ec, [&](const fs::path& entry) {
          return TakenIn(entry, to / entry.filename(), error);
        }))
      return false;
    // Set after the entries are in, as a folder without write permission could not be filled.
    if (!ec) fs::permissions(to, status.permissions(), ec);
  } else if (!ec) {
    Linked(from, to, ec);
  }
  if (!ec) return true;
  error = from.string() + ": cannot be kept (" + ec.message() + ")";
  return false;
}

}  // namespace

bool StagedFolder::TakeIn(const fs::path& earlier, const std::set<std::string>& except,
                          std::string& error) {
  std::error_code ec;
  // The names in except apply to the top level only; an entry of the same name deeper down is
  // taken in.
  if (!EachEntry(earlier, ec, [&](const fs::path& entry) {
        return except.contains(entry.filename().string()) ||
               TakenIn(entry, staging_ / entry.filename(), error);
      }))
    return false;
  if (!ec) fs::permissions(staging_, fs::status(earlier, ec).permissions(), ec);
  if (!ec) return true;
  error = earlier.string() + ": cannot be read (" + ec.message() + ")";
  return false;
}

std::string StagedFolder::Shown(const std::string& message) const {
  std::string shown = message;
  const std::string from = staging_.string(), to = target_.string();
  // The search goes on after the inserted name, so the replacement is not searched again. For the
  // target "out/data", "out/.data.part/a.csv" is shown as "out/data/a.csv".
  for (std::size_t at = shown.find(from); at != std::string::npos;
       at = shown.find(from, at + to.size()))
    shown.replace(at, from.size(), to);
  return shown;
}

}  // namespace kvelan::tools
