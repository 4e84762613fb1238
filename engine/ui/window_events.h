#pragma once
// The window's pending events for one frame: typed text and editing keys go to the focused
// input field, everything else (pointer, pause on minimise or focus loss, F11, quit) to the
// window. A program's frame loop calls it once a frame before stepping the engine.
namespace engine {

class Engine;
class UISystem;
class Window;

// `ui` may be null (no input fields then). Returns whether the window was asked to close.
bool PumpWindowEvents(Window& window, Engine& engine, UISystem* ui);

}  // namespace engine
