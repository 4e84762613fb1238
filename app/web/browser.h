#pragma once
// The game in a web page (the WebAssembly build, docs/web.md): what differs from the desktop's
// run once GameApp has started. The browser owns the loop there: each frame is a callback of
// the page's animation frames, and the call that hands the loop over does not return.
class GameApp;

namespace web {

// Runs `app`'s frames from the browser's animation frames until the run ends; does not return.
void PlayInBrowser(GameApp& app);

}  // namespace web
