#pragma once
#include <string>

// The player's files in the browser: the data folder lives in memory while the page runs and is
// copied to the browser's own storage (IndexedDB) when asked to, in the background. The page loads
// the stored copy before the game starts (web-storage.js).
namespace WebStorage {

// True when folder lies inside the part of the file system that the browser's storage keeps.
bool Keeps(const std::string& folder);

// Starts copying the data folder to the browser's storage; a call while a copy is under way makes
// one more copy once it ends. Does nothing when the stored copy could not be read at start, so that
// a fresh record never replaces one that is only out of reach for now.
void Persist();
// A file of the data folder changed: copied to the browser's storage within a fraction of a second.
void Changed();
// Why the player's progress is not kept by the browser, in the game's words; empty when it is.
std::string Problem();

}  // namespace WebStorage
