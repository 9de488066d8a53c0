// The program's side of the page (page_host.cpp calls these): each goes to the page object that
// the page handed to this run of the program (Module.page, site/page.js).
mergeInto(LibraryManager.library, {
  page_present: function(rgba, width, height, aspect_w, aspect_h, pair_spacing, interlaced,
                         as_drawn) {
    Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                        aspect_w, aspect_h, pair_spacing, interlaced != 0, as_drawn != 0);
  },

  // The view as a file (a copy of its bytes), or why there is none.
  page_saved: function(bytes, size, error) {
    Module.page.saved(HEAPU8.slice(bytes, bytes + size), UTF8ToString(error));
  },

  page_take_event: function(args) {
    var e = Module.page.takeEvent();
    if (!e) return 0;
    HEAP32[args >> 2] = e[1] | 0;
    HEAP32[(args >> 2) + 1] = e[2] | 0;
    return e[0];
  },

  // The program is suspended until the page has an event for it or the time is up. Its run
  // goes on as a callback of the browser's, whose ending of the program (exit) is the run's end.
  page_wait__deps: ['$callUserCallback'],
  page_wait: function(timeout_ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.wait(timeout_ms).then(function() { callUserCallback(wakeUp); });
    });
  },

  page_tone: function(hz) { Module.page.tone(hz); },

  page_view_shown: function(name, stereo, separation) {
    Module.page.viewShown(UTF8ToString(name), stereo != 0, UTF8ToString(separation));
  },
});
