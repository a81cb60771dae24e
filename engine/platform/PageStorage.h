// Whether the browser keeps what the page writes of the data folder. In the
// browser the store writes to memory, and the page copies the folder into
// IndexedDB every second; when IndexedDB refuses (a full quota), the page
// says so here, and says so again once a copy lands. On the desktop the store
// writes the disk itself and this is always empty.
#pragma once

#include <string>

namespace sl {

// Empty while the page's copies land; else why they do not, in a few words.
// (The page and the frames share the browser's main thread.)
const std::string& pageStorageProblem();

}  // namespace sl
