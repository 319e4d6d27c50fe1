// Folders written whole or not at all: the files go into a hidden folder beside the target, which
// takes the target's name only once everything is in it.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace kvelan::tools {

class StagedFolder {
 public:
  // target must be new or an empty folder.
  explicit StagedFolder(std::filesystem::path target);
  ~StagedFolder();  // takes the hidden folder away unless committed
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  // Where to write; false with error when it cannot be made.
  bool Open(std::string& error);
  const std::filesystem::path& Path() const { return staging_; }
  // Gives the folder its name; false with error (the target then stays as it was).
  bool Commit(std::string& error);
  // The same over a target that holds an earlier folder, which goes once the new one has its
  // name: the two swap names in one step, so that a reader (or a kill) sees one or the other.
  bool CommitReplacing(std::string& error);
  // What an earlier folder holds but the entries named in `except`, into the hidden folder, which
  // is to replace it: each file under a second name (a copy where the file system has none), each
  // folder made anew around its entries, each symbolic link as it is; the hidden folder takes the
  // earlier folder's permissions. False with error when an entry cannot be taken in.
  bool TakeIn(const std::filesystem::path& earlier, const std::set<std::string>& except,
              std::string& error);
  // A message about a file of the hidden folder, told with the name it is meant to have.
  std::string Shown(const std::string& message) const;

 private:
  std::filesystem::path target_, staging_;
  bool committed_ = false;
};

}  // namespace kvelan::tools
