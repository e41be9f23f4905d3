#pragma once

// What the browser page around the game and the game tell each other (web-page.js is the page's
// half): the notch inset of the screen, the page's back gesture, which arrives as a phone's back
// key, and the first frame, which the page's load figures end at.
namespace WebPage {

// Once a frame: before the game's step (takes the page's notch inset) and after drawing (drawn: the
// frame showed something).
void BeforeFrame();
void AfterFrame(bool drawn);

}  // namespace WebPage
