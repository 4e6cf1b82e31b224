// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The window system of the web build, on the browser's main thread: the dialogs' frames, their
// buttons and texts, the field's canvas, the system menu and the message boxes, built in the page
// inside Module.varnelRoot; page events turned into the layer's messages and handed to the GUI
// thread (varnel_post_*, which only append to its queue). Every varnel_page_* call comes from the
// GUI thread, proxied here, and that thread waits for it, so pointers it lends stay good for the
// call. One CSS pixel is one logical pixel; a window too large for the page is scaled down whole.

var LibraryVarnel = {
  $VarnelPage__postset: 'VarnelPage.hookRuntime();',
  $VarnelPage: {
    // Win32's numbers, as platform/messages.h has them.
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

    // Made when the module loads (the library's objects are written out as text):
    windows: null,   // handle -> window (dialog or message box)
    elements: null,  // handle -> element of a dialog or control
    boxes: null,     // box number -> message box window
    menu: null,
    words: { menu: 'System menu', close: 'Close' },
    serial: 0,
    reported: false,

    hookRuntime: function() {
      VarnelPage.windows = new Map();
      VarnelPage.elements = new Map();
      VarnelPage.boxes = new Map();
      var previousExit = Module['onExit'];
      Module['onExit'] = function(status) {
        if (previousExit) previousExit(status);
        VarnelPage.closeAll();
        if (Module['onVarnelExit']) Module['onVarnelExit'](status);
      };
      var previousAbort = Module['onAbort'];
      Module['onAbort'] = function(what) {
        if (previousAbort) previousAbort(what);
        VarnelPage.fail('the program stopped: ' + what);
      };
    },

    fail: function(text) {
      if (VarnelPage.reported) return;
      VarnelPage.reported = true;
      console.error('varnel: ' + text);
      VarnelPage.closeAll();
      if (Module['onVarnelError']) Module['onVarnelError'](text);
    },

    closeAll: function() {
      VarnelPage.closeMenu(false);
      VarnelPage.windows.forEach(function(win) { win.el.remove(); });
      VarnelPage.windows.clear();
      VarnelPage.elements.clear();
      VarnelPage.boxes.clear();
    },

    root: function() {
      return Module['varnelRoot'] || document.body;
    },

    addStyle: function() {
      if (document.getElementById('varnel-style')) return;
      var style = document.createElement('style');
      style.id = 'varnel-style';
      style.textContent = [
        '.varnel-window{position:absolute;left:0;top:0;box-sizing:content-box;border:1px solid #6d6d6d;',
        'background:#f0f0f0;color:#000;transform-origin:0 0;touch-action:none;user-select:none;',
        '-webkit-user-select:none;-webkit-touch-callout:none;box-shadow:0 4px 16px rgba(0,0,0,.3);',
        'font:12px VarnelDialog;outline:none}',
        '.varnel-window[hidden]{display:none}',
        '.varnel-caption{display:flex;align-items:center;height:24px;background:#fff;overflow:hidden}',
        '.varnel-icon{flex:none;width:24px;height:24px;padding:4px;margin:0;border:0;background:none;',
        'box-sizing:border-box}',
        '.varnel-icon canvas{display:block;width:16px;height:16px;image-rendering:pixelated}',
        '.varnel-title{flex:1;padding-left:4px;white-space:nowrap;overflow:hidden;font:12px VarnelDialog}',
        '.varnel-close{flex:none;width:36px;height:24px;margin:0;padding:0;border:0;background:none;',
        'font:14px sans-serif;color:#000}',
        '.varnel-close:hover{background:#e81123;color:#fff}',
        '.varnel-client{position:relative;background:#f0f0f0}',
        '.varnel-field{position:absolute;display:block;image-rendering:pixelated}',
        '.varnel-button{position:absolute;box-sizing:border-box;margin:0;padding:0;font:inherit;',
        'color:#000;background:#e1e1e1;border:1px solid #adadad;white-space:nowrap;overflow:hidden}',
        '.varnel-button:hover:enabled{background:#e5f1fb;border-color:#0078d7}',
        '.varnel-button.varnel-default{border:2px solid #0078d7}',
        '.varnel-button:disabled{color:#a0a0a0;background:#cccccc;border-color:#bfbfbf}',
        '.varnel-button:focus{outline:1px dotted #000;outline-offset:-4px}',
        '.varnel-static{position:absolute;pointer-events:none;white-space:pre-wrap;',
        'overflow-wrap:anywhere;overflow:visible}',
        '.varnel-static.varnel-border{box-sizing:border-box;border:1px solid #000}',
        '.varnel-menu{position:absolute;z-index:10;min-width:160px;padding:2px 0;background:#f2f2f2;',
        'border:1px solid #cccccc;box-shadow:2px 2px 6px rgba(0,0,0,.3);font:inherit;outline:none}',
        '.varnel-menuitem{display:flex;gap:24px;justify-content:space-between;padding:3px 20px 3px 24px;',
        'white-space:nowrap;cursor:default;outline:none}',
        '.varnel-menuitem:focus,.varnel-menuitem:hover{background:#91c9f7}',
        '.varnel-menuitem[aria-disabled=true]{color:#a0a0a0}',
        '.varnel-separator{height:1px;margin:3px 2px;background:#cccccc}',
        '.varnel-box-body{display:flex;gap:12px;align-items:flex-start;padding:20px 16px 16px;',
        'background:#fff;max-width:360px;min-width:160px}',
        '.varnel-box-sign{flex:none;width:28px;height:28px;border-radius:50%;color:#fff;',
        'font:bold 18px/28px sans-serif;text-align:center}',
        '.varnel-box-text{white-space:pre-wrap;overflow-wrap:anywhere;padding-top:6px}',
        '.varnel-box-buttons{display:flex;gap:8px;justify-content:flex-end;padding:10px 12px}',
        '.varnel-box-buttons .varnel-button{position:static;min-width:76px;height:24px}'
      ].join('\n');
      document.head.appendChild(style);
    },

    // "&x" marks an access key and "&&" is an ampersand: the text without the marks.
    withoutAccessKeys: function(text) {
      return text.replace(/&(.)/g, '$1').replace(/&$/, '');
    },

    handleOf: function(el) {
      for (var node = el; node; node = node.parentElement) {
        if (node.dataset && node.dataset.hwnd) return Number(node.dataset.hwnd);
      }
      return 0;
    },

    post: function(hWnd, message, wParam, lParam) {
      _varnel_post_message(hWnd, message, wParam >>> 0, lParam | 0);
    },

    // The window's place: centred in the root, scaled down whole when it does not fit, at whole
    // CSS pixels so that its pixels stay on the device's.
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
      var el = document.createElement('div');
      el.className = 'varnel-window';
      el.setAttribute('role', role);
      el.setAttribute('aria-modal', win.modal ? 'true' : 'false');
      el.tabIndex = -1;
      el.hidden = true;
      var titleId = 'varnel-title-' + (++VarnelPage.serial);
      el.setAttribute('aria-labelledby', titleId);
      var bar = document.createElement('div');
      bar.className = 'varnel-caption';
      var icon = document.createElement('button');
      icon.className = 'varnel-icon';
      icon.tabIndex = -1;
      icon.hidden = true;
      icon.setAttribute('aria-haspopup', 'menu');
      icon.setAttribute('aria-label', VarnelPage.words.menu);
      icon.addEventListener('click', function(event) {
        event.preventDefault();
        // A click on the icon while its menu is open closes the menu, and no more.
        if (win.menuClosedByIcon) {
          win.menuClosedByIcon = false;
          return;
        }
        VarnelPage.post(win.handle, VarnelPage.WM_SYSCOMMAND, VarnelPage.SC_KEYMENU, 32);
      });
      var title = document.createElement('span');
      title.className = 'varnel-title';
      title.id = titleId;
      title.textContent = caption;
      var close = document.createElement('button');
      close.className = 'varnel-close';
      close.tabIndex = -1;
      close.textContent = '\u2715';
      close.setAttribute('aria-label', VarnelPage.words.close);
      close.hidden = (style & VarnelPage.WS_SYSMENU) === 0;
      // The caption's buttons take no focus from the dialog's controls, as on the desktop.
      [icon, close].forEach(function(button) {
        button.addEventListener('mousedown', function(event) { event.preventDefault(); });
      });
      bar.append(icon, title, close);
      el.appendChild(bar);
      win.el = el;
      win.icon = icon;
      win.title = title;
      win.closeBox = close;
      return el;
    },

    makeWindow: function(hWnd, owner, modal, style, caption, cx, cy, font, lineHeight, canvas) {
      var win = { handle: hWnd, owner: owner, modal: modal, scale: 1, isBox: false };
      var el = VarnelPage.makeFrame(win, 'dialog', caption, style);
      el.dataset.hwnd = hWnd;
      el.style.font = font;
      el.style.lineHeight = lineHeight + 'px';
      win.closeBox.addEventListener('click', function() {
        VarnelPage.post(hWnd, VarnelPage.WM_SYSCOMMAND, VarnelPage.SC_CLOSE, 0);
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
        // A listener makes the field a target of its own for a tap: the browser then never moves
        // a tap on the field's edge onto a button beside it.
        field.addEventListener('click', function() {});
        client.appendChild(field);
        win.canvas = canvas;
        win.context = field.getContext('2d');
        // What the presents go through: ImageData does not take the module's shared memory.
        win.image = win.context.createImageData(field.width, field.height);
      }
      VarnelPage.listen(win);
      VarnelPage.windows.set(hWnd, win);
      VarnelPage.elements.set(hWnd, el);
      VarnelPage.root().appendChild(el);
      return win;
    },

    // The client point of a pointer event, handed over as CSS pixels from the client area's
    // corner and the window's scale; the GUI thread's side divides and truncates.
    postPointer: function(win, message, event) {
      var rect = win.client.getBoundingClientRect();
      var flags = 0;
      if (event.buttons & 1) flags |= VarnelPage.MK_LBUTTON;
      if (event.buttons & 2) flags |= VarnelPage.MK_RBUTTON;
      if (event.shiftKey) flags |= VarnelPage.MK_SHIFT;
      if (event.ctrlKey) flags |= VarnelPage.MK_CONTROL;
      _varnel_post_pointer(win.handle, message, flags, event.clientX - rect.left,
                           event.clientY - rect.top, win.scale);
    },

    listen: function(win) {
      var el = win.el;
      var client = win.client;
      client.addEventListener('pointerdown', function(event) {
        if (event.target.closest('button, .varnel-menu')) return;
        var message = event.button === 0 ? VarnelPage.WM_LBUTTONDOWN :
                      event.button === 2 ? VarnelPage.WM_RBUTTONDOWN : 0;
        if (!message) return;
        event.preventDefault();
        client.setPointerCapture(event.pointerId);
        VarnelPage.postPointer(win, message, event);
      });
      client.addEventListener('pointerup', function(event) {
        if (event.target.closest('button, .varnel-menu') && !client.hasPointerCapture(event.pointerId)) return;
        var message = event.button === 0 ? VarnelPage.WM_LBUTTONUP :
                      event.button === 2 ? VarnelPage.WM_RBUTTONUP : 0;
        if (!message) return;
        event.preventDefault();
        VarnelPage.postPointer(win, message, event);
      });
      // The focus stays where it is when the field is clicked, as on the desktop.
      client.addEventListener('mousedown', function(event) {
        if (!event.target.closest('button, .varnel-menu')) event.preventDefault();
      });
      el.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      el.addEventListener('dblclick', function(event) { event.preventDefault(); });
      el.addEventListener('focusin', function(event) {
        var hWnd = VarnelPage.handleOf(event.target);
        if (hWnd) _varnel_post_focus(hWnd);
      });
      el.addEventListener('keydown', function(event) { VarnelPage.key(win, event); });
    },

    // The keys of the window system and of the dialog manager; the layer decides what they do.
    key: function(win, event) {
      var P = VarnelPage;
      var key = event.key;
      var plain = !event.altKey && !event.ctrlKey && !event.metaKey;
      var hWnd = win.handle;
      if (event.altKey && !event.ctrlKey && (key === ' ' || event.code === 'Space')) {
        P.post(hWnd, P.WM_SYSCOMMAND, P.SC_KEYMENU, 32);
      } else if (event.altKey && key === 'F4') {
        P.post(hWnd, P.WM_SYSCOMMAND, P.SC_CLOSE, 0);
      } else if ((plain && event.shiftKey && key === 'F10') || (plain && key === 'ContextMenu')) {
        P.post(hWnd, P.WM_CONTEXTMENU, hWnd, -1);
      } else if (plain && !event.shiftKey && key === 'Escape') {
        P.post(hWnd, P.WM_KEYDOWN, P.VK_ESCAPE, 0);
      } else if (plain && !event.shiftKey && key === 'Enter') {
        P.post(hWnd, P.WM_KEYDOWN, P.VK_RETURN, 0);
      } else if (plain && key === 'Tab') {
        P.tab(win.el, event.shiftKey);
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    },

    // Tab moves the focus along the window's tab stops, in template order, round and round.
    tab: function(container, backwards) {
      var stops = Array.from(container.querySelectorAll('[data-tabstop]')).filter(function(el) {
        return !el.disabled && el.offsetParent !== null;
      });
      if (stops.length === 0) return;
      var at = stops.indexOf(document.activeElement);
      var next = at < 0 ? (backwards ? stops.length - 1 : 0)
                        : (at + (backwards ? stops.length - 1 : 1)) % stops.length;
      stops[next].focus();
    },

    addControl: function(hDialog, hWnd, id, kind, text, left, top, right, bottom, style) {
      var P = VarnelPage;
      var win = P.windows.get(hDialog);
      if (!win) return;
      var el;
      if (kind === 0) {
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
      } else if (kind === 1) {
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
      if (kind !== 2) {
        el.style.width = (right - left) + 'px';
        el.style.height = (bottom - top) + 'px';
      }
      if (!(style & P.WS_VISIBLE)) el.style.display = 'none';
      win.client.appendChild(el);
      P.elements.set(hWnd, el);
    },

    setIcon: function(hWnd, pixels, width, height) {
      var el = VarnelPage.elements.get(hWnd);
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
      var win = VarnelPage.windows.get(hWnd);
      if (win) {
        target = win.icon.querySelector('canvas') || win.icon.appendChild(document.createElement('canvas'));
        win.icon.hidden = false;
      } else {
        el.style.width = width + 'px';
        el.style.height = height + 'px';
      }
      target.width = width;
      target.height = height;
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
        var wanted = win.wantFocus;
        if (!el.contains(document.activeElement)) {
          (wanted && wanted.isConnected && !wanted.disabled ? wanted : el).focus({ preventScroll: true });
        }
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
        before.focus({ preventScroll: true });
      }
    },

    destroy: function(hWnd) {
      var P = VarnelPage;
      var win = P.windows.get(hWnd);
      if (!win) return;
      if (P.menu && P.menu.win === win) P.closeMenu(false);
      var hadFocus = win.el.contains(document.activeElement);
      win.el.remove();
      P.windows.delete(hWnd);
      P.elements.forEach(function(el, handle) {
        if (!el.isConnected) P.elements.delete(handle);
      });
      P.updateInert();
      if (hadFocus) P.restoreFocus(win);
    },

    present: function(hWnd, rgba, left, top, width, height) {
      var win = VarnelPage.windows.get(hWnd);
      if (!win || !win.context) return;
      // The rectangle's rows go to their place in the window's image, and only they are put.
      var image = win.image;
      var x = left - win.canvas.left;
      var y = top - win.canvas.top;
      var rowBytes = width * 4;
      for (var row = 0; row < height; row++) {
        var from = rgba + row * rowBytes;
        image.data.set(HEAPU8.subarray(from, from + rowBytes), ((y + row) * image.width + x) * 4);
      }
      win.context.putImageData(image, 0, 0, x, y, width, height);
    },

    // --- The system menu ---

    trackMenu: function(hWnd, entries, x, y) {
      var P = VarnelPage;
      var win = P.windows.get(hWnd);
      if (!win) return;
      P.closeMenu(false);
      var menu = document.createElement('div');
      menu.className = 'varnel-menu';
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', P.words.menu);
      menu.tabIndex = -1;
      entries.split('\x1e').filter(function(entry) { return entry.length > 0; })
        .forEach(function(entry) {
          var fields = entry.split('\x1f');
          var id = Number(fields[0]);
          var flags = Number(fields[1]);
          var text = fields.slice(2).join('\x1f');
          var item = document.createElement('div');
          if (flags & P.MF_SEPARATOR) {
            item.className = 'varnel-separator';
            item.setAttribute('role', 'separator');
            menu.appendChild(item);
            return;
          }
          var parts = text.split('\t');
          item.className = 'varnel-menuitem';
          item.setAttribute('role', 'menuitem');
          item.tabIndex = -1;
          item.dataset.accessKey = parts[0];
          var label = document.createElement('span');
          label.textContent = P.withoutAccessKeys(parts[0]);
          item.appendChild(label);
          if (parts.length > 1) {
            var shortcut = document.createElement('span');
            shortcut.textContent = parts[1];
            shortcut.setAttribute('aria-hidden', 'true');
            item.setAttribute('aria-keyshortcuts', parts[1]);
            item.appendChild(shortcut);
          }
          if (flags & (P.MF_GRAYED | P.MF_DISABLED)) {
            item.setAttribute('aria-disabled', 'true');
          } else {
            item.dataset.command = String(id);
          }
          item.addEventListener('click', function() { P.chooseMenuItem(item); });
          menu.appendChild(item);
        });
      menu.addEventListener('keydown', function(event) { P.menuKey(event); });
      win.client.appendChild(menu);
      // Inside the window where it can be: the menu opens toward the window's inside.
      var maxX = Math.max(0, win.client.clientWidth - menu.offsetWidth);
      var maxY = Math.max(0, win.client.clientHeight - menu.offsetHeight);
      menu.style.left = Math.min(Math.max(0, x), maxX) + 'px';
      menu.style.top = Math.min(Math.max(0, y), maxY) + 'px';
      P.menu = { win: win, el: menu, focusBefore: document.activeElement };
      P.menu.outside = function(event) {
        if (menu.contains(event.target)) return;
        win.menuClosedByIcon = win.icon.contains(event.target);
        P.closeMenu(true);
      };
      document.addEventListener('pointerdown', P.menu.outside, true);
      var first = P.menuItems()[0];
      (first || menu).focus({ preventScroll: true });
    },

    menuItems: function() {
      return VarnelPage.menu ? Array.from(VarnelPage.menu.el.querySelectorAll('[role=menuitem]')) : [];
    },

    menuKey: function(event) {
      var P = VarnelPage;
      var items = P.menuItems();
      var at = items.indexOf(document.activeElement);
      var key = event.key;
      if (key === 'ArrowDown' || key === 'ArrowUp') {
        var step = key === 'ArrowDown' ? 1 : items.length - 1;
        if (items.length) items[at < 0 ? 0 : (at + step) % items.length].focus();
      } else if (key === 'Home' || key === 'End') {
        if (items.length) items[key === 'Home' ? 0 : items.length - 1].focus();
      } else if (key === 'Enter' || key === ' ') {
        if (at >= 0) P.chooseMenuItem(items[at]);
      } else if (key === 'Escape' || key === 'Tab' || key === 'Alt') {
        P.closeMenu(true);
      } else {
        // An access key chooses the item it marks.
        var wanted = key.length === 1 ? key.toLowerCase() : '';
        var chosen = wanted && items.find(function(item) {
          var match = /&([^&])/.exec(item.dataset.accessKey || '');
          return match && match[1].toLowerCase() === wanted;
        });
        if (chosen) P.chooseMenuItem(chosen);
        else return;
      }
      event.preventDefault();
      event.stopPropagation();
    },

    chooseMenuItem: function(item) {
      var P = VarnelPage;
      if (!P.menu || !item.dataset.command) return;
      var hWnd = P.menu.win.handle;
      var command = Number(item.dataset.command);
      P.closeMenu(true);
      // The command comes once the menu has closed.
      P.post(hWnd, P.WM_SYSCOMMAND, command, 0);
    },

    closeMenu: function(restoreFocus) {
      var P = VarnelPage;
      var menu = P.menu;
      if (!menu) return;
      P.menu = null;
      document.removeEventListener('pointerdown', menu.outside, true);
      var hadFocus = menu.el.contains(document.activeElement);
      menu.el.remove();
      if (restoreFocus && hadFocus) {
        var before = menu.focusBefore;
        (before && before.isConnected ? before : menu.win.el).focus({ preventScroll: true });
      }
    },

    // --- Message boxes ---

    openBox: function(box, owner, caption, text, type, okText, cancelText) {
      var P = VarnelPage;
      var okCancel = (type & P.MB_TYPEMASK) === P.MB_OKCANCEL;
      var handle = -box;  // boxes have no handle of the layer's
      var win = { handle: handle, owner: owner, modal: true, scale: 1, isBox: true, box: box };
      var el = P.makeFrame(win, 'alertdialog', caption, P.WS_SYSMENU);
      var body = document.createElement('div');
      body.className = 'varnel-box-body';
      var sign = document.createElement('span');
      sign.className = 'varnel-box-sign';
      sign.setAttribute('aria-hidden', 'true');
      var icon = type & P.MB_ICONMASK;
      var signs = { 0x10: ['\u00d7', '#d32f2f'], 0x20: ['?', '#1565c0'], 0x30: ['!', '#f9a825'],
                    0x40: ['i', '#1565c0'] };
      if (signs[icon]) {
        sign.textContent = signs[icon][0];
        sign.style.background = signs[icon][1];
        body.appendChild(sign);
      }
      var message = document.createElement('div');
      message.className = 'varnel-box-text';
      message.id = 'varnel-box-text-' + box;
      message.textContent = text;
      body.appendChild(message);
      el.setAttribute('aria-describedby', message.id);
      var buttons = document.createElement('div');
      buttons.className = 'varnel-box-buttons';
      var answers = [[P.IDOK, okText]];
      if (okCancel) answers.push([P.IDCANCEL, cancelText]);
      answers.forEach(function(answer, index) {
        var button = document.createElement('button');
        button.type = 'button';
        button.className = 'varnel-button' + (index === 0 ? ' varnel-default' : '');
        button.textContent = P.withoutAccessKeys(answer[1]);
        button.dataset.tabstop = '1';
        button.dataset.answer = String(answer[0]);
        button.addEventListener('click', function() { P.answerBox(win, answer[0]); });
        buttons.appendChild(button);
      });
      el.append(body, buttons);
      var escape = okCancel ? P.IDCANCEL : P.IDOK;
      win.closeBox.addEventListener('click', function() { P.answerBox(win, escape); });
      el.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      el.addEventListener('keydown', function(event) {
        var plain = !event.altKey && !event.ctrlKey && !event.metaKey;
        if (plain && event.key === 'Escape') {
          P.answerBox(win, escape);
        } else if (plain && event.key === 'Enter') {
          var focused = document.activeElement;
          P.answerBox(win, focused && focused.dataset && focused.dataset.answer ?
                               Number(focused.dataset.answer) : P.IDOK);
        } else if (plain && event.key === 'Tab') {
          P.tab(el, event.shiftKey);
        } else {
          return;
        }
        event.preventDefault();
        event.stopPropagation();
      });
      win.focusBefore = document.activeElement;
      P.windows.set(handle, win);
      P.boxes.set(box, win);
      P.root().appendChild(el);
      el.hidden = false;
      P.place(win);
      P.updateInert();
      buttons.firstChild.focus({ preventScroll: true });
    },

    answerBox: function(win, answer) {
      if (win.answered) return;
      win.answered = true;
      win.el.hidden = true;
      VarnelPage.updateInert();
      VarnelPage.restoreFocus(win);
      _varnel_post_box_answer(win.box, answer);
    },

    closeBox: function(box) {
      var P = VarnelPage;
      var win = P.boxes.get(box);
      if (!win) return;
      P.boxes.delete(box);
      P.windows.delete(win.handle);
      var hadFocus = win.el.contains(document.activeElement);
      win.el.remove();
      P.updateInert();
      if (hadFocus || !win.answered) P.restoreFocus(win);
    }
  },

  varnel_page_languages__deps: ['$VarnelPage'],
  varnel_page_languages__proxy: 'sync',
  varnel_page_languages: function() {
    var languages = Module['varnelLanguages'] ||
                    (typeof navigator !== 'undefined' ? navigator.languages : []) || [];
    return allocateUTF8(Array.from(languages).join('\n'));
  },

  varnel_page_start__deps: ['$VarnelPage'],
  varnel_page_start__proxy: 'sync',
  varnel_page_start: function(lang, menuName, closeName) {
    var P = VarnelPage;
    document.documentElement.lang = UTF8ToString(lang);
    P.words.menu = UTF8ToString(menuName);
    // The close box is named as the system menu's Close item, without its key and shortcut.
    P.words.close = P.withoutAccessKeys(UTF8ToString(closeName).split('\t')[0]
                                          .replace(/\(&.\)$/, ''));
    P.addStyle();
    if (!P.listening) {
      P.listening = true;
      window.addEventListener('resize', P.placeAll);
      // A press on a window that a modal window blocks leaves the focus where it is, in the modal
      // window, as on the desktop (the page would otherwise give it to the body).
      document.addEventListener('mousedown', function(event) {
        if (event.target.closest && event.target.closest('.varnel-window:not([inert])')) return;
        var modalShown = false;
        P.windows.forEach(function(win) { modalShown = modalShown || (win.modal && !win.el.hidden); });
        if (modalShown) event.preventDefault();
      }, true);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', P.placeAll);
    }
  },

  varnel_page_measure_font__deps: ['$VarnelPage'],
  varnel_page_measure_font__proxy: 'sync',
  varnel_page_measure_font: function(font) {
    var context = document.createElement('canvas').getContext('2d');
    context.font = UTF8ToString(font);
    // Letter by letter, each advance in whole pixels, as the desktop's font engine gives them.
    var advance = 0;
    var letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
    for (var i = 0; i < letters.length; i++) {
      advance += Math.round(context.measureText(letters[i]).width);
    }
    // The height as the desktop's font engine gives it: ascent and descent each rounded up. The
    // page rounds a font's ascent and descent to whole pixels at every size: measured at a size a
    // hundred times larger (the page allows no font above 10000 px), they are exact to a
    // hundredth of a pixel.
    var size = parseFloat(/([0-9.]+)px/.exec(context.font)[1]);
    context.font = context.font.replace(/[0-9.]+px/, (size * 100) + 'px');
    var metrics = context.measureText(letters);
    var height = Math.ceil(metrics.fontBoundingBoxAscent / 100 - 1e-6) +
                 Math.ceil(metrics.fontBoundingBoxDescent / 100 - 1e-6);
    return (advance << 16) | height;
  },

  varnel_page_create_window__deps: ['$VarnelPage'],
  varnel_page_create_window__proxy: 'sync',
  varnel_page_create_window: function(hWnd, hOwner, modal, style, caption, cx, cy, font,
                                      lineHeight, canvasLeft, canvasTop, canvasRight,
                                      canvasBottom) {
    VarnelPage.makeWindow(hWnd, hOwner, !!modal, style, UTF8ToString(caption), cx, cy,
                          UTF8ToString(font), lineHeight, { left: canvasLeft, top: canvasTop,
                                                            right: canvasRight,
                                                            bottom: canvasBottom });
  },

  varnel_page_add_control__deps: ['$VarnelPage'],
  varnel_page_add_control__proxy: 'sync',
  varnel_page_add_control: function(hDialog, hControl, id, kind, text, left, top, right, bottom,
                                    style) {
    VarnelPage.addControl(hDialog, hControl, id, kind, UTF8ToString(text), left, top, right,
                          bottom, style);
  },

  varnel_page_destroy_window__deps: ['$VarnelPage'],
  varnel_page_destroy_window__proxy: 'sync',
  varnel_page_destroy_window: function(hWnd) {
    VarnelPage.destroy(hWnd);
  },

  varnel_page_show__deps: ['$VarnelPage'],
  varnel_page_show__proxy: 'sync',
  varnel_page_show: function(hWnd, show) {
    VarnelPage.show(hWnd, !!show);
  },

  varnel_page_enable__deps: ['$VarnelPage'],
  varnel_page_enable__proxy: 'sync',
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
  varnel_page_set_text__proxy: 'sync',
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
  varnel_page_set_focus__proxy: 'sync',
  varnel_page_set_focus: function(hWnd) {
    var el = VarnelPage.elements.get(hWnd);
    if (!el) return;
    var frame = el.closest('.varnel-window');
    var win = frame && VarnelPage.windows.get(Number(frame.dataset.hwnd));
    if (win) win.wantFocus = el;
    el.focus({ preventScroll: true });
  },

  varnel_page_get_focus__deps: ['$VarnelPage'],
  varnel_page_get_focus__proxy: 'sync',
  varnel_page_get_focus: function() {
    var active = document.activeElement;
    return active && active.dataset && active.dataset.hwnd ? Number(active.dataset.hwnd) : 0;
  },

  varnel_page_show_default_button__deps: ['$VarnelPage'],
  varnel_page_show_default_button__proxy: 'sync',
  varnel_page_show_default_button: function(hDialog, hButton) {
    var win = VarnelPage.windows.get(hDialog);
    if (!win) return;
    win.client.querySelectorAll('.varnel-button').forEach(function(button) {
      button.classList.toggle('varnel-default', Number(button.dataset.hwnd) === hButton);
    });
  },

  varnel_page_set_icon__deps: ['$VarnelPage'],
  varnel_page_set_icon__proxy: 'sync',
  varnel_page_set_icon: function(hWnd, pixels, width, height) {
    VarnelPage.setIcon(hWnd, pixels, width, height);
  },

  // Asynchronous: the GUI thread goes on painting while the page puts the pixels on the canvas,
  // and the presents of one frame reach the page together. The pixels are the page's to free.
  varnel_page_present__deps: ['$VarnelPage', 'free'],
  varnel_page_present__proxy: 'async',
  varnel_page_present: function(hWnd, rgba, left, top, width, height) {
    try {
      VarnelPage.present(hWnd, rgba, left, top, width, height);
    } finally {
      _free(rgba);
    }
  },

  varnel_page_track_menu__deps: ['$VarnelPage'],
  varnel_page_track_menu__proxy: 'sync',
  varnel_page_track_menu: function(hWnd, items, x, y) {
    VarnelPage.trackMenu(hWnd, UTF8ToString(items), x, y);
  },

  varnel_page_open_message_box__deps: ['$VarnelPage'],
  varnel_page_open_message_box__proxy: 'sync',
  varnel_page_open_message_box: function(box, hOwner, caption, text, type, ok, cancel) {
    VarnelPage.openBox(box, hOwner, UTF8ToString(caption), UTF8ToString(text), type,
                       UTF8ToString(ok), UTF8ToString(cancel));
  },

  varnel_page_close_message_box__deps: ['$VarnelPage'],
  varnel_page_close_message_box__proxy: 'sync',
  varnel_page_close_message_box: function(box) {
    VarnelPage.closeBox(box);
  },

  varnel_page_report_error__deps: ['$VarnelPage'],
  varnel_page_report_error__proxy: 'sync',
  varnel_page_report_error: function(text) {
    VarnelPage.fail(UTF8ToString(text));
  }
};

mergeInto(LibraryManager.library, LibraryVarnel);
