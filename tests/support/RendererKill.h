#pragma once

class HtmlView;

// Kills the renderer process of `view`'s page (by its pid, SIGKILL), as a crash of the
// engine would end it, and waits until the view has a renderer again and its document
// has finished loading. Returns false when the view had no renderer or did not get one
// back in time.
bool killRenderer(HtmlView& view);

// Only kills it: for a test that acts while the view finds out.
bool killRendererNow(HtmlView& view);
