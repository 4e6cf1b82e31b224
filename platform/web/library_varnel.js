// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The window system of the web build, on the browser's main thread: the program's windows in the
// page inside Module.varnelRoot (the dialogs' frames, their buttons and texts, the field's canvas,
// the icons), drawn by the stylesheet windows.css. Input (library_input.js), the system menu
// (library_menu.js), the message boxes (library_boxes.js) and the font's measures
// (library_font.js) have files of their own. The program calls the varnel_page_* functions
// (PageCalls.h); what the player does reaches it through varnel_post_* (PageExports.cpp). One CSS
// pixel is one logical pixel; a window too large for the page is scaled down whole.

var LibraryVarnel = {
  $VarnelPage__postset: 'VarnelPage.hookRuntime();',
  $VarnelPage__deps: ['$VarnelInput', '$VarnelMenu', '$VarnelBoxes'],
  $VarnelPage: {
    // Win32's numbers, as platform/messages.h and platform/styles.h have them.
    WM_CONTEXTMENU: 0x7B, WM_KEYDOWN: 0x100, WM_COMMAND: 0x111, WM_SYSCOMMAND: 0x112,
    WM_LBUTTONDOWN: 0x201, WM_LBUTTONUP: 0x202, WM_RBUTTONDOWN: 0x204, WM_RBUTTONUP: 0x205,
    MK_LBUTTON: 1, MK_RBUTTON: 2, MK_SHIFT: 4, MK_CONTROL: 8,
    VK_RETURN: 0x0D, VK_ESCAPE: 0x1B, SC_CLOSE: 0xF060, SC_KEYMENU: 0xF100,
    IDOK: 1, IDCANCEL: 2,
    WS_VISIBLE: 0x10000000, WS_DISABLED: 0x08000000, WS_BORDER: 0x00800000,
    WS_SYSMENU: 0x00080000, WS_TABSTOP: 0x00010000,
    SS_TYPEMASK: 0x1F, SS_CENTER: 1, SS_RIGHT: 2, SS_NOPREFIX: 0x80,
    MF_GRAYED: 1, MF_DISABLED: 2, MF_SEPARATOR: 0x800,
    MB_TYPEMASK: 0xF, MB_OKCANCEL: 1, MB_ICONMASK: 0xF0,
    // The kinds of control, as PageCalls.h names them (webbackend::PageControl).
    CONTROL_BUTTON: 0, CONTROL_TEXT: 1, CONTROL_ICON: 2,
    // How long the field shows no new pixels before a screen reader hears that it is still.
    STILL_AFTER_MS: 500,

    // Made when the module loads (the library's objects are written out as text):
    windows: null,   // handle -> window (dialog or message box)
    elements: null,  // handle -> element of a dialog or control
    // The program's words for the frames and the field (varnel_page_start).
    words: null,
    serial: 0,
    reported: false,
    started: false,

    hookRuntime: function() {
      VarnelPage.windows = new Map();
      VarnelPage.elements = new Map();
      VarnelBoxes.boxes = new Map();
      var previousExit = Module['onExit'];
      Module['onExit'] = function(status) {
        if (previousExit) previousExit(status);
        VarnelPage.closeAll();
        if (Module['onVarnelExit']) Module['onVarnelExit'](status);
      };
      var previousAbort = Module['onAbort'];
      Module['onAbort'] = function(what) {
        if (previousAbort) previousAbort(what);
        VarnelPage.fail(String(what));
      };
    },

    start: function(lang, words, frameBorder, captionHeight) {
      var P = VarnelPage;
      document.documentElement.lang = lang;
      P.words = words;
      // The frame's sizes, whose one home is the program's layout (PageGeometry.h).
      var root = P.root();
      root.style.setProperty('--varnel-border', frameBorder + 'px');
      root.style.setProperty('--varnel-caption', captionHeight + 'px');
      if (P.started) return;
      P.started = true;
      window.addEventListener('resize', P.placeAll);
      VarnelInput.start();
    },

    fail: function(text) {
      if (VarnelPage.reported) return;
      VarnelPage.reported = true;
      console.error('varnel: ' + text);
      VarnelPage.closeAll();
      if (Module['onVarnelError']) Module['onVarnelError'](text);
    },

    closeAll: function() {
      VarnelMenu.close(false);
      VarnelPage.windows.forEach(function(win) { win.el.remove(); });
      VarnelPage.windows.clear();
      VarnelPage.elements.clear();
      VarnelBoxes.boxes.clear();
    },

    root: function() {
      return Module['varnelRoot'] || document.body;
    },

    // Whether the page may move the keyboard's focus now: always, but in a frame of another page,
    // where it waits until the player has given the frame the focus (Module.varnelMayTakeFocus).
    mayTakeFocus: function() {
      var mayTake = Module['varnelMayTakeFocus'];
      return !mayTake || mayTake();
    },

    // The focus moved for the program, where the page may move it.
    focus: function(el) {
      if (VarnelPage.mayTakeFocus()) el.focus({ preventScroll: true });
    },

    // Where a window's focus goes when it gets it: its control that had the focus last (given by
    // the program or moved there by the player), else the window itself.
    focusTarget: function(win) {
      var control = win.focusedControl;
      return control && control.isConnected && !control.disabled ? control : win.el;
    },

    focusWindow: function(win) {
      VarnelPage.focus(VarnelPage.focusTarget(win));
    },

    // The window that takes the keyboard: the newest one shown that no modal window blocks.
    activeWindow: function() {
      var active = null;
      VarnelPage.windows.forEach(function(win) {
        if (!win.el.hidden && !win.el.inert) active = win;
      });
      return active;
    },

    // "&x" marks an access key and "&&" is an ampersand: the text without the marks.
    withoutAccessKeys: function(text) {
      return text.replace(/&(.)/g, '$1').replace(/&$/, '');
    },

    post: function(hWnd, message, wParam, lParam) {
      _varnel_post_message(hWnd, message, wParam >>> 0, lParam | 0);
    },

    // The window's place: centred in the root, scaled down whole when it does not fit, at whole
    // CSS pixels so that its pixels stay on the device's. The root's size is the layout's, which
    // the player's pinch-zoom leaves alone.
    place: function(win) {
      var root = VarnelPage.root();
      var width = root.clientWidth || window.innerWidth;
      var height = root.clientHeight || window.innerHeight;
      var el = win.el;
      var scale = _varnel_fit_scale(width, height, el.offsetWidth, el.offsetHeight);
      win.scale = scale;
      el.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
      el.style.left = Math.max(0, Math.floor((width - el.offsetWidth * scale) / 2)) + 'px';
      el.style.top = Math.max(0, Math.floor((height - el.offsetHeight * scale) / 2)) + 'px';
    },

    placeAll: function() {
      VarnelPage.windows.forEach(function(win) {
        if (!win.el.hidden) VarnelPage.place(win);
      });
    },

    // A window's owner takes no input while a modal window of its is shown; the page takes none
    // while a message box that has no owner is.
    updateInert: function() {
      VarnelPage.windows.forEach(function(win) {
        var blocked = !!win.disabled;
        VarnelPage.windows.forEach(function(other) {
          if (other === win || other.el.hidden || !other.modal) return;
          if (other.owner === win.handle || (other.owner === 0 && other.isBox)) blocked = true;
        });
        win.el.inert = blocked;
      });
    },

    // The frame: a caption with the icon (the system menu's button), the title and the close box.
    makeFrame: function(win, role, caption, style) {
      var P = VarnelPage;
      var el = document.createElement('div');
      el.className = 'varnel-window';
      el.setAttribute('role', role);
      el.setAttribute('aria-modal', win.modal ? 'true' : 'false');
      el.tabIndex = -1;
      el.hidden = true;
      var titleId = 'varnel-title-' + (++P.serial);
      el.setAttribute('aria-labelledby', titleId);
      var bar = document.createElement('div');
      bar.className = 'varnel-caption';
      var icon = document.createElement('button');
      icon.type = 'button';
      icon.className = 'varnel-icon';
      icon.tabIndex = -1;
      icon.hidden = true;
      icon.setAttribute('aria-haspopup', 'menu');
      icon.setAttribute('aria-expanded', 'false');
      icon.setAttribute('aria-label', P.words.menu);
      icon.addEventListener('click', function(event) {
        event.preventDefault();
        // A click on the icon while its menu is open closes the menu, and no more.
        if (win.menuClosedByIcon) {
          win.menuClosedByIcon = false;
          return;
        }
        P.post(win.handle, P.WM_SYSCOMMAND, P.SC_KEYMENU, 32);
      });
      var title = document.createElement('span');
      title.className = 'varnel-title';
      title.id = titleId;
      title.textContent = caption;
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'varnel-close';
      close.tabIndex = -1;
      close.textContent = '\u2715';
      close.setAttribute('aria-label', P.words.close);
      close.hidden = (style & P.WS_SYSMENU) === 0;
      bar.append(icon, title, close);
      el.appendChild(bar);
      win.el = el;
      win.icon = icon;
      win.title = title;
      win.closeBox = close;
      VarnelInput.listenFrame(win);
      return el;
    },

    makeWindow: function(hWnd, owner, modal, style, caption, cx, cy, font, lineHeight, canvas) {
      var P = VarnelPage;
      var win = { handle: hWnd, owner: owner, modal: modal, scale: 1, isBox: false };
      var el = P.makeFrame(win, 'dialog', caption, style);
      el.dataset.hwnd = hWnd;
      el.style.font = font;
      el.style.lineHeight = lineHeight + 'px';
      win.closeBox.addEventListener('click', function() {
        P.post(hWnd, P.WM_SYSCOMMAND, P.SC_CLOSE, 0);
      });
      var client = document.createElement('div');
      client.className = 'varnel-client';
      client.style.width = cx + 'px';
      client.style.height = cy + 'px';
      el.appendChild(client);
      win.client = client;
      if (canvas.right > canvas.left && canvas.bottom > canvas.top) {
        var field = document.createElement('canvas');
        field.className = 'varnel-field';
        field.width = canvas.right - canvas.left;
        field.height = canvas.bottom - canvas.top;
        field.style.left = canvas.left + 'px';
        field.style.top = canvas.top + 'px';
        field.style.width = field.width + 'px';
        field.style.height = field.height + 'px';
        // What a screen reader says of it: its name, and whether what it shows moves.
        field.setAttribute('role', 'img');
        field.setAttribute('aria-label', P.words.field);
        field.setAttribute('aria-description', P.words.still);
        // A listener makes the field a target of its own for a tap: the browser then never moves
        // a tap on the field's edge onto a button beside it.
        field.addEventListener('click', function() {});
        client.appendChild(field);
        win.field = field;
        win.canvas = canvas;
        // Opaque, as the field is: the page copies the presents' pixels as they are, and the
        // browser draws the canvas over nothing.
        win.context = field.getContext('2d', {alpha: false});
        // What the presents go through: ImageData does not take the module's memory.
        win.image = win.context.createImageData(field.width, field.height);
      }
      VarnelInput.listenDialog(win);
      P.windows.set(hWnd, win);
      P.elements.set(hWnd, el);
      P.root().appendChild(el);
      return win;
    },

    addControl: function(hDialog, hWnd, id, kind, text, left, top, right, bottom, style) {
      var P = VarnelPage;
      var win = P.windows.get(hDialog);
      if (!win) return;
      var el;
      if (kind === P.CONTROL_BUTTON) {
        el = document.createElement('button');
        el.className = 'varnel-button';
        el.type = 'button';
        el.textContent = P.withoutAccessKeys(text);
        if (style & P.WS_TABSTOP) el.dataset.tabstop = '1';
        el.tabIndex = (style & P.WS_TABSTOP) ? 0 : -1;
        el.disabled = (style & P.WS_DISABLED) !== 0;
        el.addEventListener('click', function() {
          P.post(hDialog, P.WM_COMMAND, id & 0xFFFF, hWnd);
        });
      } else if (kind === P.CONTROL_TEXT) {
        el = document.createElement('div');
        el.className = 'varnel-static';
        el.dataset.noprefix = (style & P.SS_NOPREFIX) ? '1' : '';
        el.textContent = (style & P.SS_NOPREFIX) ? text : P.withoutAccessKeys(text);
        var align = style & P.SS_TYPEMASK;
        el.style.textAlign = align === P.SS_CENTER ? 'center' : align === P.SS_RIGHT ? 'right' : 'left';
        if (style & P.WS_BORDER) el.classList.add('varnel-border');
      } else {
        el = document.createElement('canvas');
        el.className = 'varnel-static';
        el.setAttribute('aria-hidden', 'true');
      }
      el.dataset.hwnd = hWnd;
      el.style.left = left + 'px';
      el.style.top = top + 'px';
      el.style.width = (right - left) + 'px';
      el.style.height = (bottom - top) + 'px';
      if (!(style & P.WS_VISIBLE)) el.style.display = 'none';
      win.client.appendChild(el);
      P.elements.set(hWnd, el);
    },

    // An icon's image, shown `size` CSS pixels square: the caption's of a window, or an icon
    // control's.
    setIcon: function(hWnd, pixels, width, height, size) {
      var P = VarnelPage;
      var el = P.elements.get(hWnd);
      if (!el || width <= 0 || height <= 0) return;
      var image = new ImageData(width, height);
      var from = pixels >> 2;
      for (var i = 0; i < width * height; i++) {
        var argb = HEAPU32[from + i];
        image.data[i * 4] = (argb >>> 16) & 0xFF;
        image.data[i * 4 + 1] = (argb >>> 8) & 0xFF;
        image.data[i * 4 + 2] = argb & 0xFF;
        image.data[i * 4 + 3] = argb >>> 24;
      }
      var target = el;
      var win = P.windows.get(hWnd);
      if (win) {
        target = win.icon.querySelector('canvas') || win.icon.appendChild(document.createElement('canvas'));
        win.icon.hidden = false;
      }
      target.width = width;
      target.height = height;
      target.style.width = size + 'px';
      target.style.height = size + 'px';
      target.getContext('2d').putImageData(image, 0, 0);
    },

    show: function(hWnd, show) {
      var P = VarnelPage;
      var win = P.windows.get(hWnd);
      var el = P.elements.get(hWnd);
      if (!el) return;
      if (!win) {
        el.style.display = show ? '' : 'none';
        return;
      }
      if (show && el.hidden) {
        win.focusBefore = document.activeElement;
        el.hidden = false;
        P.place(win);
        P.updateInert();
        // The focus that the layer gave while the window was hidden, which the page refused.
        if (!el.contains(document.activeElement)) P.focusWindow(win);
      } else if (!show && !el.hidden) {
        el.hidden = true;
        P.updateInert();
        P.restoreFocus(win);
      }
    },

    // Back to where the focus was before the window came, when that is still there to take it.
    restoreFocus: function(win) {
      var before = win.focusBefore;
      if (before && before.isConnected && !before.closest('[inert]') && !before.closest('[hidden]')) {
        VarnelPage.focus(before);
      }
    },

    destroy: function(hWnd) {
      var P = VarnelPage;
      var win = P.windows.get(hWnd);
      if (!win) return;
      if (VarnelMenu.isOn(win)) VarnelMenu.close(false);
      clearTimeout(win.stillTimer);
      var hadFocus = win.el.contains(document.activeElement);
      win.el.remove();
      P.windows.delete(hWnd);
      P.elements.forEach(function(el, handle) {
        if (!el.isConnected) P.elements.delete(handle);
      });
      P.updateInert();
      if (hadFocus) P.restoreFocus(win);
    },

    // `count` rectangles (left, top, width, height, at rects) and their pixels one after another
    // (at rgba): each goes to its place in the window's image, and only it is put.
    present: function(hWnd, rgba, rects, count) {
      var P = VarnelPage;
      var win = P.windows.get(hWnd);
      if (!win || !win.context) return;
      var image = win.image;
      var from = rgba;
      for (var i = 0; i < count; i++) {
        var rect = (rects >> 2) + i * 4;
        var x = HEAP32[rect] - win.canvas.left;
        var y = HEAP32[rect + 1] - win.canvas.top;
        var width = HEAP32[rect + 2];
        var height = HEAP32[rect + 3];
        var rowBytes = width * 4;
        for (var row = 0; row < height; row++) {
          image.data.set(HEAPU8.subarray(from, from + rowBytes), ((y + row) * image.width + x) * 4);
          from += rowBytes;
        }
        win.context.putImageData(image, 0, 0, x, y, width, height);
      }
      P.fieldMoves(win);
    },

    // The field moves while presents keep coming, and is still once they stop. Presents come
    // several times a frame: each notes its time, and one timer at a time looks whether they
    // have stopped.
    fieldMoves: function(win) {
      var P = VarnelPage;
      win.movedAt = performance.now();
      if (win.moving) return;
      win.moving = true;
      win.field.setAttribute('aria-description', P.words.moving);
      var lookStill = function() {
        var left = win.movedAt + P.STILL_AFTER_MS - performance.now();
        if (left > 0) {
          win.stillTimer = setTimeout(lookStill, left);
          return;
        }
        win.moving = false;
        win.field.setAttribute('aria-description', P.words.still);
      };
      win.stillTimer = setTimeout(lookStill, P.STILL_AFTER_MS);
    }
  },

  varnel_page_languages__deps: ['$VarnelPage'],
  varnel_page_languages: function() {
    var languages = Module['varnelLanguages'] ||
                    (typeof navigator !== 'undefined' ? navigator.languages : []) || [];
    return allocateUTF8(Array.from(languages).join('\n'));
  },

  varnel_page_start__deps: ['$VarnelPage'],
  varnel_page_start: function(lang, menuName, closeBoxName, fieldName, fieldMoving, fieldStill,
                              frameBorder, captionHeight) {
    VarnelPage.start(UTF8ToString(lang), {
      menu: UTF8ToString(menuName), close: UTF8ToString(closeBoxName),
      field: UTF8ToString(fieldName), moving: UTF8ToString(fieldMoving),
      still: UTF8ToString(fieldStill)
    }, frameBorder, captionHeight);
  },

  varnel_page_pixel_ratio: function() {
    return window.devicePixelRatio || 1;
  },

  varnel_page_create_window__deps: ['$VarnelPage'],
  varnel_page_create_window: function(hWnd, hOwner, modal, style, caption, cx, cy, font,
                                      lineHeight, canvasLeft, canvasTop, canvasRight,
                                      canvasBottom) {
    VarnelPage.makeWindow(hWnd, hOwner, !!modal, style, UTF8ToString(caption), cx, cy,
                          UTF8ToString(font), lineHeight, { left: canvasLeft, top: canvasTop,
                                                            right: canvasRight,
                                                            bottom: canvasBottom });
  },

  varnel_page_add_control__deps: ['$VarnelPage'],
  varnel_page_add_control: function(hDialog, hControl, id, kind, text, left, top, right, bottom,
                                    style) {
    VarnelPage.addControl(hDialog, hControl, id, kind, UTF8ToString(text), left, top, right,
                          bottom, style);
  },

  varnel_page_destroy_window__deps: ['$VarnelPage'],
  varnel_page_destroy_window: function(hWnd) {
    VarnelPage.destroy(hWnd);
  },

  varnel_page_show__deps: ['$VarnelPage'],
  varnel_page_show: function(hWnd, show) {
    VarnelPage.show(hWnd, !!show);
  },

  varnel_page_enable__deps: ['$VarnelPage'],
  varnel_page_enable: function(hWnd, enable) {
    var win = VarnelPage.windows.get(hWnd);
    if (win) {
      win.disabled = !enable;
      VarnelPage.updateInert();
      return;
    }
    var el = VarnelPage.elements.get(hWnd);
    if (el && el.tagName === 'BUTTON') el.disabled = !enable;
  },

  varnel_page_set_text__deps: ['$VarnelPage'],
  varnel_page_set_text: function(hWnd, text) {
    var value = UTF8ToString(text);
    var win = VarnelPage.windows.get(hWnd);
    if (win) {
      win.title.textContent = value;
      return;
    }
    var el = VarnelPage.elements.get(hWnd);
    if (!el) return;
    el.textContent = el.dataset.noprefix ? value : VarnelPage.withoutAccessKeys(value);
  },

  varnel_page_set_focus__deps: ['$VarnelPage'],
  varnel_page_set_focus: function(hWnd) {
    var el = VarnelPage.elements.get(hWnd);
    if (!el) return;
    var frame = el.closest('.varnel-window');
    var win = frame && VarnelPage.windows.get(Number(frame.dataset.hwnd));
    if (win) win.focusedControl = el;
    VarnelPage.focus(el);
  },

  varnel_page_get_focus__deps: ['$VarnelPage'],
  varnel_page_get_focus: function() {
    var active = document.activeElement;
    return active && active.dataset && active.dataset.hwnd ? Number(active.dataset.hwnd) : 0;
  },

  varnel_page_show_default_button__deps: ['$VarnelPage'],
  varnel_page_show_default_button: function(hDialog, hButton) {
    var win = VarnelPage.windows.get(hDialog);
    if (!win) return;
    win.client.querySelectorAll('.varnel-button').forEach(function(button) {
      button.classList.toggle('varnel-default', Number(button.dataset.hwnd) === hButton);
    });
  },

  varnel_page_set_icon__deps: ['$VarnelPage'],
  varnel_page_set_icon: function(hWnd, pixels, width, height, size) {
    VarnelPage.setIcon(hWnd, pixels, width, height, size);
  },

  varnel_page_present__deps: ['$VarnelPage'],
  varnel_page_present: function(hWnd, rgba, rects, count) {
    VarnelPage.present(hWnd, rgba, rects, count);
  },

  varnel_page_report_error__deps: ['$VarnelPage'],
  varnel_page_report_error: function(text) {
    VarnelPage.fail(UTF8ToString(text));
  }
};

mergeInto(LibraryManager.library, LibraryVarnel);
