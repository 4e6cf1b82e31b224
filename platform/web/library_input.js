// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The player's input to the program's windows (library_varnel.js): presses of the mouse's buttons,
// a pen or a finger on a dialog's client area, the keyboard's focus and the keys of the window
// system and of the dialog manager, each turned into the layer's messages as the desktop's window
// system sends them; the layer decides what they do.

var LibraryVarnelInput = {
  $VarnelInput__deps: ['$VarnelPage'],
  $VarnelInput: {
    // The pointer's buttons (PointerEvent.buttons) that the client area's messages tell of, with
    // the messages of their press and release.
    BUTTONS: [{ bit: 1, down: 0x201, up: 0x202 },   // left: WM_LBUTTONDOWN, WM_LBUTTONUP
              { bit: 2, down: 0x204, up: 0x205 }],  // right: WM_RBUTTONDOWN, WM_RBUTTONUP

    // Once for the page: a press on a window that a modal window blocks leaves the focus where it
    // is, in the modal window, as on the desktop (the page would otherwise give it to the body).
    start: function() {
      document.addEventListener('mousedown', function(event) {
        if (event.target.closest && event.target.closest('.varnel-window:not([inert])')) return;
        var modalShown = false;
        VarnelPage.windows.forEach(function(win) {
          modalShown = modalShown || (win.modal && !win.el.hidden);
        });
        if (modalShown) event.preventDefault();
      }, true);
      // The page given the focus with nothing in it focused (a frame given it by a click beside
      // the windows or by its page's iframe.focus(), where the program's focus waited for it): the
      // active window takes it. A click on a control or Tab into a frame has put it somewhere by
      // the next task.
      window.addEventListener('focus', function() {
        setTimeout(function() {
          var active = VarnelPage.activeWindow();
          var focused = document.activeElement;
          if (active && (!focused || focused === document.body)) VarnelPage.focusWindow(active);
        });
      });
    },

    // What every frame takes, a dialog's or a message box's. A press on the frame, its caption or
    // the client area outside a button leaves the focus on the control that has it, as on the
    // desktop; when the focus is in another window, it comes back to the window's last control.
    listenFrame: function(win) {
      var el = win.el;
      el.addEventListener('mousedown', function(event) {
        if (event.target.closest('.varnel-button, .varnel-menu')) return;
        event.preventDefault();
        if (el.contains(document.activeElement)) return;
        VarnelPage.focusTarget(win).focus({ preventScroll: true });
      });
      el.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      el.addEventListener('dblclick', function(event) { event.preventDefault(); });
    },

    // A dialog's pointer, focus and keys.
    listenDialog: function(win) {
      var I = VarnelInput;
      var client = win.client;
      // Held buttons by pointer, and the event that last said where the pointer is.
      win.pointers = new Map();
      client.addEventListener('pointerdown', function(event) {
        if (event.target.closest('button, .varnel-menu')) return;
        event.preventDefault();
        client.setPointerCapture(event.pointerId);
        I.pointer(win, event);
      });
      // A second button pressed or released while another is held comes as a move.
      client.addEventListener('pointermove', function(event) {
        if (event.button >= 0) I.pointer(win, event);
      });
      client.addEventListener('pointerup', function(event) { I.pointer(win, event); });
      // A press that the browser takes for itself (a touch that becomes a scroll or a zoom) ends.
      client.addEventListener('pointercancel', function(event) {
        var pointer = win.pointers.get(event.pointerId);
        if (pointer) I.changeButtons(win, event.pointerId, 0, pointer.event);
      });
      // Only a control's focus is the dialog's: the frame's and the menu's are not.
      win.el.addEventListener('focusin', function(event) {
        var target = event.target;
        var hWnd = target !== win.el && target.dataset ? Number(target.dataset.hwnd || 0) : 0;
        if (!hWnd) return;
        win.focusedControl = target;
        _varnel_post_focus(hWnd);
      });
      win.el.addEventListener('keydown', function(event) { I.dialogKey(win, event); });
    },

    // The buttons that a pointer event says are held, against those the window has been told of.
    pointer: function(win, event) {
      var pointer = win.pointers.get(event.pointerId);
      if (!pointer && event.type !== 'pointerdown') return;
      VarnelInput.changeButtons(win, event.pointerId, event.buttons, event);
    },

    // Posts a press for each button now held that was not, and a release for each the other way.
    changeButtons: function(win, pointerId, buttons, event) {
      var pointer = win.pointers.get(pointerId) || { held: 0 };
      var now = buttons & 3;
      VarnelInput.BUTTONS.forEach(function(button) {
        if ((pointer.held ^ now) & button.bit) {
          VarnelInput.postPointer(win, now & button.bit ? button.down : button.up, now, event);
        }
      });
      if (now) {
        win.pointers.set(pointerId, { held: now, event: event });
      } else {
        win.pointers.delete(pointerId);
      }
    },

    // The client point of a pointer event, handed over as CSS pixels from the client area's
    // corner and the window's scale; the program's side divides and truncates.
    postPointer: function(win, message, buttons, event) {
      var P = VarnelPage;
      var rect = win.client.getBoundingClientRect();
      var flags = 0;
      if (buttons & 1) flags |= P.MK_LBUTTON;
      if (buttons & 2) flags |= P.MK_RBUTTON;
      if (event.shiftKey) flags |= P.MK_SHIFT;
      if (event.ctrlKey) flags |= P.MK_CONTROL;
      _varnel_post_pointer(win.handle, message, flags, event.clientX - rect.left,
                           event.clientY - rect.top, win.scale);
    },

    // The keys of the window system and of the dialog manager. Alt+F4 is the browser's, which
    // closes the page's window or tab itself.
    dialogKey: function(win, event) {
      var P = VarnelPage;
      var I = VarnelInput;
      var key = event.key;
      var plain = !event.altKey && !event.ctrlKey && !event.metaKey;
      var hWnd = win.handle;
      if (event.altKey && !event.ctrlKey && (key === ' ' || event.code === 'Space')) {
        P.post(hWnd, P.WM_SYSCOMMAND, P.SC_KEYMENU, 32);
      } else if ((plain && event.shiftKey && key === 'F10') || (plain && key === 'ContextMenu')) {
        P.post(hWnd, P.WM_CONTEXTMENU, hWnd, -1);
      } else if (plain && !event.shiftKey && key === 'Escape') {
        P.post(hWnd, P.WM_KEYDOWN, P.VK_ESCAPE, 0);
      } else if (plain && !event.shiftKey && key === 'Enter') {
        P.post(hWnd, P.WM_KEYDOWN, P.VK_RETURN, 0);
      } else if (!I.moveFocus(win.el, event)) {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    },

    // Tab and the arrow keys move the focus along the window's tab stops, in template order, round
    // and round: Tab and Shift+Tab, and the arrows as between a desktop dialog's push buttons,
    // Right and Down on, Left and Up back. In a frame of another page, Tab at either end goes on
    // out of the frame, to the host page's stops, as the browser takes it (no keyboard trap).
    // Whether the key was one of those the window takes.
    moveFocus: function(container, event) {
      var plain = !event.altKey && !event.ctrlKey && !event.metaKey;
      var key = event.key;
      var backwards;
      if (plain && key === 'Tab') {
        backwards = event.shiftKey;
      } else if (plain && !event.shiftKey && (key === 'ArrowRight' || key === 'ArrowDown')) {
        backwards = false;
      } else if (plain && !event.shiftKey && (key === 'ArrowLeft' || key === 'ArrowUp')) {
        backwards = true;
      } else {
        return false;
      }
      var stops = Array.from(container.querySelectorAll('[data-tabstop]')).filter(function(el) {
        return !el.disabled && el.offsetParent !== null;
      });
      if (stops.length === 0) return true;
      var at = stops.indexOf(document.activeElement);
      if (key === 'Tab' && Module['varnelFramed'] && at === (backwards ? 0 : stops.length - 1)) {
        return false;
      }
      var next = at < 0 ? (backwards ? stops.length - 1 : 0)
                        : (at + (backwards ? stops.length - 1 : 1)) % stops.length;
      stops[next].focus();
      return true;
    }
  }
};

mergeInto(LibraryManager.library, LibraryVarnelInput);
