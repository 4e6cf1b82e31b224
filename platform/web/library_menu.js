// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The system menu of a dialog (library_varnel.js): shown at a point of its client area, worked
// with the mouse, the arrows, Enter, an access key or Escape; the item chosen comes back to the
// program as WM_SYSCOMMAND once the menu has closed. Its focus is the menu's, not the dialog's.

var LibraryVarnelMenu = {
  $VarnelMenu__deps: ['$VarnelPage'],
  $VarnelMenu: {
    shown: null,  // the open menu: its window, element, and what had the focus before it

    isOn: function(win) {
      return !!VarnelMenu.shown && VarnelMenu.shown.win === win;
    },

    // entries: one an entry, each "id\x1fflags\x1ftext" ended by '\x1e'.
    track: function(hWnd, entries, x, y) {
      var P = VarnelPage;
      var M = VarnelMenu;
      var win = P.windows.get(hWnd);
      if (!win) return;
      M.close(false);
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
          item.className = 'varnel-menuitem';
          item.setAttribute('role', 'menuitem');
          item.tabIndex = -1;
          item.dataset.accessKey = text;
          item.textContent = P.withoutAccessKeys(text);
          if (flags & (P.MF_GRAYED | P.MF_DISABLED)) {
            item.setAttribute('aria-disabled', 'true');
          } else {
            item.dataset.command = String(id);
          }
          item.addEventListener('click', function() { M.choose(item); });
          menu.appendChild(item);
        });
      menu.addEventListener('keydown', M.key);
      win.client.appendChild(menu);
      // Inside the window where it can be: the menu opens toward the window's inside.
      var maxX = Math.max(0, win.client.clientWidth - menu.offsetWidth);
      var maxY = Math.max(0, win.client.clientHeight - menu.offsetHeight);
      menu.style.left = Math.min(Math.max(0, x), maxX) + 'px';
      menu.style.top = Math.min(Math.max(0, y), maxY) + 'px';
      M.shown = { win: win, el: menu, focusBefore: document.activeElement };
      M.shown.outside = function(event) {
        if (menu.contains(event.target)) return;
        win.menuClosedByIcon = win.icon.contains(event.target);
        M.close(true);
      };
      document.addEventListener('pointerdown', M.shown.outside, true);
      win.icon.setAttribute('aria-expanded', 'true');
      var first = M.items()[0];
      (first || menu).focus({ preventScroll: true });
    },

    items: function() {
      var shown = VarnelMenu.shown;
      return shown ? Array.from(shown.el.querySelectorAll('[role=menuitem]')) : [];
    },

    key: function(event) {
      var M = VarnelMenu;
      var items = M.items();
      var at = items.indexOf(document.activeElement);
      var key = event.key;
      if (key === 'ArrowDown' || key === 'ArrowUp') {
        var step = key === 'ArrowDown' ? 1 : items.length - 1;
        if (items.length) items[at < 0 ? 0 : (at + step) % items.length].focus();
      } else if (key === 'Home' || key === 'End') {
        if (items.length) items[key === 'Home' ? 0 : items.length - 1].focus();
      } else if (key === 'Enter' || key === ' ') {
        if (at >= 0) M.choose(items[at]);
      } else if (key === 'Escape' || key === 'Tab' || key === 'Alt') {
        M.close(true);
      } else {
        // An access key chooses the item it marks.
        var wanted = key.length === 1 ? key.toLowerCase() : '';
        var chosen = wanted && items.find(function(item) {
          var match = /&([^&])/.exec(item.dataset.accessKey || '');
          return match && match[1].toLowerCase() === wanted;
        });
        if (chosen) M.choose(chosen);
        else return;
      }
      event.preventDefault();
      event.stopPropagation();
    },

    choose: function(item) {
      var P = VarnelPage;
      var M = VarnelMenu;
      if (!M.shown || !item.dataset.command) return;
      var hWnd = M.shown.win.handle;
      var command = Number(item.dataset.command);
      M.close(true);
      // The command comes once the menu has closed.
      P.post(hWnd, P.WM_SYSCOMMAND, command, 0);
    },

    close: function(restoreFocus) {
      var shown = VarnelMenu.shown;
      if (!shown) return;
      VarnelMenu.shown = null;
      document.removeEventListener('pointerdown', shown.outside, true);
      shown.win.icon.setAttribute('aria-expanded', 'false');
      var hadFocus = shown.el.contains(document.activeElement);
      shown.el.remove();
      if (restoreFocus && hadFocus) {
        var before = shown.focusBefore;
        (before && before.isConnected ? before : shown.win.el).focus({ preventScroll: true });
      }
    }
  },

  varnel_page_track_menu__deps: ['$VarnelMenu'],
  varnel_page_track_menu: function(hWnd, items, x, y) {
    VarnelMenu.track(hWnd, UTF8ToString(items), x, y);
  }
};

mergeInto(LibraryManager.library, LibraryVarnelMenu);
