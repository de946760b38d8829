// "UiTest": a screen with every widget of the toolkit and a line of text in
// each of the game's nine languages, built in code; the window opens it
// with --scene UiTest.
#pragma once

namespace engine {

class Scene;

// The screen's canvas (no camera: a screen goes over whatever world is shown).
void BuildUiTestScreen(Scene& scene);
// Registers "UiTest" with the SceneManager.
void RegisterUiTestScreen();

}  // namespace engine
