#pragma once
// Where a committed write of the save goes beyond the file system the game sees. On the
// desktop the file is the save, and a commit that returned is on disk: nothing more to do. In
// a web page the file lives in memory and the browser keeps the save's folder: after each
// commit the page copies it into localStorage before the call returns (a tab killed right after
// keeps it) and writes it through to IndexedDB, and says on screen once when the browser keeps
// it in neither (a full or forbidden storage).
namespace engine {

// A transaction of a store on a file has committed.
void SaveCommitted();

// Whether the browser's storage has refused the save since the last call (once per refusal
// seen; never on the desktop).
bool TakeStorageRefusal();

}  // namespace engine
