// KeshArborix catalogue: the page's entries arrive as arrays through P(), one script element
// after another; KCdone() then links them into a tree and draws the rows in sight. Entries are
// kept in typed arrays by their number in walk order (a folder's content follows it), never as
// markup; the table holds only as many rows as the view shows, re-filled as it scrolls.
(function () {
  "use strict";

  var NAME = 1, SIZE = 2, CTIME = 3, MTIME = 4, ATTR = 5;
  var ATTR_LETTERS = "RHSACD";
  var MAX_STAR_RUNS = 30;
  // Beyond this many rows the scroll range is scaled, as browsers cap an element's height.
  var MAX_SCROLL_ROWS = 200000;

  var settings = null;
  var valueKinds = [];  // the kinds of the values after the name, in data order
  var stride = 2;
  var count = 0;
  var kinds = new Uint16Array(1024);  // level * 2, plus 1 for a folder
  var names = [];
  var values = [];  // per value kind: a typed array or an array of texts

  // Set up by KCdone().
  var level, isDir, parent, end, open, mark, order, orderEnd, positionOf;
  // The names in lower case, one after another, each ended by a line end (which no name holds),
  // and where each begins: one indexOf call finds a part of a name among all of them.
  var joined = "", offsets;
  var lower = null;  // each name in lower case, made for the first sort by name
  var rows, rowCount = 0;
  var searching = false, closedInSearch = null, matches = 0, searchable = 0;
  var sortColumn = -1, sortDescending = false;
  var current = -1;  // the entry of the cursor row
  var first = 0;     // the first row drawn
  var view, table, thead, tbody, room, input, status, substitute;
  var rowHeight = 20, headHeight = 0, perPage = 1, scrollRange = 0;
  var pool = [];
  var expected = null;  // the scroll position set by code, and the first row it stands for

  function $(id) { return document.getElementById(id); }

  function grow(need) {
    if (need <= kinds.length) return;
    var size = kinds.length;
    while (size < need) size *= 2;
    var bigger = new Uint16Array(size);
    bigger.set(kinds);
    kinds = bigger;
    for (var j = 0; j < values.length; j++) {
      var old = values[j];
      if (Array.isArray(old)) continue;
      var wider = new old.constructor(size);
      wider.set(old);
      values[j] = wider;
    }
  }

  window.KC = function (s) {
    settings = s;
    s.columns.forEach(function (column) {
      if (column[0] !== NAME) valueKinds.push(column[0]);
    });
    stride = 2 + valueKinds.length;
    values = valueKinds.map(function (kind) {
      if (kind === ATTR) return new Uint8Array(1024);
      return kind === SIZE || s.timeTemplate ? new Float64Array(1024) : [];
    });
    input = $("kc-search");
    status = $("kc-count");
    input.placeholder = s.texts.hint;
    status.textContent = s.texts.loading;
  };

  window.P = function (data) {
    var added = Math.floor(data.length / stride);
    grow(count + added);
    for (var i = 0; i + stride <= data.length; i += stride) {
      kinds[count] = data[i];
      names[count] = data[i + 1];
      for (var j = 0; j < valueKinds.length; j++) values[j][count] = data[i + 2 + j];
      count++;
    }
    status.textContent = settings.texts.loading + " " + count;
  };

  // ---- The tree.

  function link() {
    var n = count;
    level = new Uint8Array(n);
    isDir = new Uint8Array(n);
    parent = new Int32Array(n);
    end = new Int32Array(n);
    open = new Uint8Array(n);
    mark = new Uint8Array(n);
    var stack = new Int32Array(257), depth = 0;
    for (var i = 0; i < n; i++) {
      var l = kinds[i] >> 1;
      level[i] = l;
      isDir[i] = kinds[i] & 1;
      while (depth > 0 && level[stack[depth - 1]] >= l) end[stack[--depth]] = i;
      parent[i] = depth > 0 ? stack[depth - 1] : -1;
      end[i] = i + 1;
      if (isDir[i]) stack[depth++] = i;
      if (l > 0 || !isDir[i]) searchable++;
    }
    while (depth > 0) end[stack[--depth]] = n;
    offsets = new Int32Array(n + 1);
    var at = 0;
    for (i = 0; i < n; i++) { offsets[i] = at; at += names[i].length + 1; }
    offsets[n] = at;
    joined = n > 0 ? names.join("\n").toLowerCase() + "\n" : "";
    // A few characters grow in lower case; then the names are lowered one by one.
    if (joined.length !== at) {
      lowerNames();
      at = 0;
      for (i = 0; i < n; i++) { offsets[i] = at; at += lower[i].length + 1; }
      offsets[n] = at;
      joined = lower.join("\n") + "\n";
    }
    // The start folder, or else every folder at the top when it is hidden, starts open.
    for (i = 0; i < n; i++) if (parent[i] < 0 && isDir[i] && level[i] <= 1) open[i] = 1;
    order = new Int32Array(n);
    for (i = 0; i < n; i++) order[i] = i;
    orderEnd = end;
    positionOf = order;
    rows = new Int32Array(n);
  }

  // The rows in sight of the open folders, or of the matches and the folders on their way.
  function collectRows() {
    var n = count, k = 0, p = 0, e;
    if (!searching) {
      while (p < n) {
        e = order[p];
        rows[k++] = e;
        p = isDir[e] && !open[e] ? orderEnd[p] : p + 1;
      }
    } else {
      while (p < n) {
        e = order[p];
        if (mark[e] === 0) { p = orderEnd[p]; continue; }
        rows[k++] = e;
        p = isDir[e] && closedInSearch[e] ? orderEnd[p] : p + 1;
      }
    }
    rowCount = k;
  }

  function lowerNames() {
    if (lower) return;
    lower = new Array(count);
    for (var i = 0; i < count; i++) lower[i] = names[i].toLowerCase();
  }

  // The entry whose name holds the character at offset of joined.
  function entryAt(offset) {
    var low = 0, high = count - 1;
    while (low < high) {
      var middle = (low + high + 1) >> 1;
      if (offsets[middle] <= offset) low = middle; else high = middle - 1;
    }
    return low;
  }

  function rowOf(entry) {
    for (var r = 0; r < rowCount; r++) if (rows[r] === entry) return r;
    return -1;
  }

  // ---- Search: a part of the name in any case, or a mask as the program reads masks.

  function foldLatin(code) { return code >= 0x61 && code <= 0x7a ? code - 0x20 : code; }

  function hex(code) { return "\\u{" + code.toString(16) + "}"; }

  function range(from, to) {
    return from > to ? "" : from === to ? hex(from) : hex(from) + "-" + hex(to);
  }

  // The characters whose folded code lies in from..to: those outside a-z as they are, and a-z
  // for their capitals.
  function foldedRangeClass(from, to) {
    return range(from, Math.min(to, 0x60)) + range(Math.max(from, 0x7b), to) +
        range(Math.max(from, 0x41) + 0x20, Math.min(to, 0x5a) + 0x20);
  }

  function MaskError() {}

  // "*" any run, "?" one character, "[...]" one of a set with ranges ("!" first negates); Latin
  // a-z in any case, the rest exactly; the whole name must match.
  function maskRegExp(mask) {
    var codes = Array.from(mask, function (c) { return c.codePointAt(0); });
    var source = "^", stars = 0, afterStar = false;
    for (var i = 0; i < codes.length; i++) {
      var code = codes[i];
      if (code === 0x2a) {
        if (afterStar) continue;
        if (++stars > MAX_STAR_RUNS) throw new MaskError();
        source += "[^]*";
        afterStar = true;
        continue;
      }
      afterStar = false;
      if (code === 0x3f) {
        source += ".";
      } else if (code === 0x5b) {
        var j = i + 1, negated = codes[j] === 0x21, ranges = [], canExtend = false;
        if (negated) j++;
        for (;; j++) {
          if (j >= codes.length) throw new MaskError();
          var member = codes[j];
          if (member === 0x5d) break;
          if (member === 0x2d && j + 1 < codes.length && codes[j + 1] !== 0x5d) {
            if (!canExtend) throw new MaskError();
            ranges[ranges.length - 1][1] = foldLatin(codes[++j]);
            canExtend = false;
          } else {
            ranges.push([foldLatin(member), foldLatin(member)]);
            canExtend = true;
          }
        }
        if (ranges.length === 0) throw new MaskError();
        source += (negated ? "[^" : "[") + ranges.map(function (r) {
          return foldedRangeClass(r[0], r[1]);
        }).join("") + "]";
        i = j;
      } else {
        var folded = foldLatin(code);
        source += folded >= 0x41 && folded <= 0x5a ? "[" + hex(folded) + hex(folded + 0x20) + "]"
                                                   : hex(code);
      }
    }
    return new RegExp(source + "$", "su");
  }

  // The longest run of ASCII characters outside sets, stars and "?", in lower case.
  function longestAsciiRun(mask) {
    var runs = mask.replace(/\[[^\]]*\]?/g, "\0").split(/[*?\0]/), best = "";
    runs.forEach(function (run) {
      var ascii = /^[\x20-\x7e]*$/.test(run) ? run : "";
      if (ascii.length > best.length) best = ascii;
    });
    return best.toLowerCase();
  }

  function isMask(text) { return /[*?[]/.test(text); }

  // Marks the matches and the folders on their way; returns the number of matches, or -1 for an
  // invalid mask. The start folder's line (a path) is not searched.
  function search(text) {
    mark.fill(0);
    var found = 0, part, test = null;
    var hit = function (k) {
      if (level[k] === 0 && isDir[k]) return;
      mark[k] |= 1;
      found++;
      for (var j = parent[k]; j >= 0 && (mark[j] & 2) === 0; j = parent[j]) mark[j] |= 2;
    };
    if (isMask(text)) {
      var pattern;
      try { pattern = maskRegExp(text); } catch (e) { return -1; }
      test = function (k) { return pattern.test(names[k]); };
      // A run of ASCII characters the mask takes literally sifts the names first: an ASCII
      // character of a name stays itself in lower case, so no match is lost.
      part = longestAsciiRun(text);
      if (part.length < 2) {
        for (var k = 0; k < count; k++) if (test(k)) hit(k);
        return found;
      }
    } else {
      part = text.toLowerCase();
    }
    for (var at = joined.indexOf(part); at !== -1;) {
      var entry = entryAt(at);
      var next = offsets[entry + 1];
      if (at + part.length >= next) {  // across a line end: not inside one name
        at = joined.indexOf(part, at + 1);
        continue;
      }
      if (test === null || test(entry)) hit(entry);
      at = joined.indexOf(part, next);
    }
    return found;
  }

  function applySearch() {
    var text = input.value;
    searching = text !== "";
    current = -1;
    if (!searching) {
      status.textContent = "";
    } else {
      matches = search(text);
      closedInSearch = new Uint8Array(count);
      if (matches < 0) {
        mark.fill(0);
        status.textContent = settings.texts.badMask;
      } else {
        status.textContent = settings.texts.found + matches + settings.texts.of + searchable;
      }
    }
    collectRows();
    if (rowCount > 0) current = rows[0];
    scrollToRow(0, true);
  }


  // Leaves the search with the entry shown in the whole tree, its folders opened.
  function reveal(entry) {
    for (var j = parent[entry]; j >= 0; j = parent[j]) open[j] = 1;
    input.value = "";
    searching = false;
    status.textContent = "";
    collectRows();
    current = entry;
    var r = rowOf(entry);
    scrollToRow(Math.max(0, r - (perPage >> 1)), true);
  }

  // ---- Sorting by a column: within each folder, folders before files.

  function sortBy(column) {
    var kind = settings.columns[column][0];
    if (sortColumn !== column) { sortColumn = column; sortDescending = false; }
    else if (!sortDescending) sortDescending = true;
    else sortColumn = -1;
    var n = count, i;
    if (sortColumn < 0) {
      order = new Int32Array(n);
      for (i = 0; i < n; i++) order[i] = i;
      orderEnd = end;
      positionOf = order;
    } else {
      if (kind === NAME) lowerNames();
      var key = kind === NAME ? lower : values[valueKinds.indexOf(kind)];
      var sign = sortDescending ? -1 : 1;
      var compare = function (a, b) {
        if (isDir[a] !== isDir[b]) return isDir[b] - isDir[a];
        var x = key[a], y = key[b];
        var c = x < y ? -1 : x > y ? 1 : 0;
        return c !== 0 ? c * sign : a - b;
      };
      // The children of each folder (slot 0: the entries at the top), sorted, then laid out in
      // walk order again.
      var start = new Int32Array(n + 2);
      for (i = 0; i < n; i++) start[parent[i] + 2]++;
      for (i = 1; i < n + 2; i++) start[i] += start[i - 1];
      var fill = start.slice(0, n + 1), children = new Int32Array(n);
      for (i = 0; i < n; i++) children[fill[parent[i] + 1]++] = i;
      for (i = 0; i <= n; i++) {
        if (start[i + 1] - start[i] > 1) children.subarray(start[i], start[i + 1]).sort(compare);
      }
      order = new Int32Array(n);
      positionOf = new Int32Array(n);
      var stack = new Int32Array(n), depth = 0, p = 0;
      for (i = start[1] - 1; i >= start[0]; i--) stack[depth++] = children[i];
      while (depth > 0) {
        var e = stack[--depth];
        order[p] = e;
        positionOf[e] = p++;
        for (i = start[e + 2] - 1; i >= start[e + 1]; i--) stack[depth++] = children[i];
      }
      orderEnd = new Int32Array(n);
      for (i = 0; i < n; i++) orderEnd[positionOf[i]] = positionOf[i] + end[i] - i;
    }
    drawHead();
    collectRows();
    var r = current >= 0 ? rowOf(current) : -1;
    scrollToRow(r >= 0 ? Math.max(0, r - (perPage >> 1)) : 0, true);
  }

  // ---- Cells.

  function formatSize(size) {
    var unit = settings.sizeUnit;
    if (unit === 0) return String(size);
    if (unit !== 1 && unit !== 2) return "";
    var digits = Math.min(3, Math.max(0, settings.sizePrecision));
    var scale = Math.pow(10, digits), divisor = unit === 1 ? 1024 : 1048576;
    var magnitude = Math.abs(size);
    var whole = Math.floor(magnitude / divisor), rest = magnitude % divisor;
    var shown = whole * scale + Math.floor((2 * rest * scale + divisor) / (2 * divisor));
    var text = (size < 0 && shown !== 0 ? "-" : "") + Math.floor(shown / scale);
    if (digits > 0) text += "." + String(shown % scale).padStart(digits, "0");
    return text;
  }

  function formatAttributes(bits) {
    var text = "";
    for (var i = 0; i < ATTR_LETTERS.length; i++) text += bits & (1 << i) ? ATTR_LETTERS[i] : "~";
    return text;
  }

  // A time given as a number since 1970 in local time, written into the format's template: its
  // texts, and its numbers ([which, width]) in the order of the stamp's numbers.
  function formatTime(value) {
    var template = settings.timeTemplate;
    var stamp = new Date(value * template.unit);
    var hour = stamp.getUTCHours(), year = stamp.getUTCFullYear();
    var numbers = [stamp.getUTCDate(), stamp.getUTCMonth() + 1, year % 100, year, hour,
                   hour === 0 ? 12 : hour > 12 ? hour - 12 : hour, stamp.getUTCMinutes(),
                   stamp.getUTCSeconds(), stamp.getUTCMilliseconds()];
    var text = "";
    for (var i = 0; i < template.parts.length; i++) {
      var part = template.parts[i];
      text += typeof part === "string" ? part : String(numbers[part[0]]).padStart(part[1], "0");
    }
    return text;
  }

  function isTime(kind) { return kind === CTIME || kind === MTIME; }

  function narrow(kind) { return isTime(kind) || kind === ATTR; }

  function makeRow() {
    var tr = document.createElement("tr");
    tr.setAttribute("role", "treeitem");
    settings.columns.forEach(function (column) {
      var td = document.createElement("td");
      if (narrow(column[0])) td.className = "kc-hide-narrow";
      if (column[0] === NAME) {
        var toggle = document.createElement("span");
        toggle.className = "kc-toggle";
        var name = document.createElement("span");
        name.className = "kc-name";
        td.appendChild(toggle);
        td.appendChild(name);
      }
      tr.appendChild(td);
    });
    tbody.appendChild(tr);
    return tr;
  }

  function fillRow(tr, row) {
    var e = rows[row];
    tr.hidden = false;
    tr.className = (row % 2 === 0 ? "odd" : "even") + (isDir[e] ? " kc-dir" : " kc-file") +
        (searching && mark[e] & 1 ? " kc-match" : "") + (e === current ? " kc-current" : "");
    tr.dataset.row = row;
    var opened = searching ? !closedInSearch[e] : open[e] === 1;
    tr.setAttribute("aria-level", level[e] + 1);
    if (isDir[e]) tr.setAttribute("aria-expanded", opened);
    else tr.removeAttribute("aria-expanded");
    var cells = tr.cells, v = 0;
    for (var c = 0; c < settings.columns.length; c++) {
      var kind = settings.columns[c][0], td = cells[c];
      if (kind === NAME) {
        var toggle = td.firstChild;
        toggle.textContent = isDir[e] ? (opened ? "\u25BE" : "\u25B8") : "";
        toggle.style.marginLeft = (level[e] * 1.2) + "em";
        td.lastChild.textContent = names[e];
        td.title = names[e];
        continue;
      }
      var value = values[v++][e];
      if (kind === SIZE && isDir[e] && settings.substitute) td.innerHTML = substitute;
      else if (kind === SIZE) td.textContent = formatSize(value);
      else if (kind === ATTR) td.textContent = formatAttributes(value);
      else td.textContent = settings.timeTemplate ? formatTime(value) : value;
    }
  }

  function drawHead() {
    var colgroup = table.querySelector("colgroup") ||
        table.insertBefore(document.createElement("colgroup"), thead);
    var tr = document.createElement("tr");
    colgroup.textContent = "";
    settings.columns.forEach(function (column, index) {
      var kind = column[0];
      var col = document.createElement("col");
      col.style.width = kind === NAME ? "50%" : isTime(kind) ? "15%" : "10%";
      if (narrow(kind)) col.className = "kc-hide-narrow";
      colgroup.appendChild(col);
      var th = document.createElement("th");
      th.textContent = column[1];
      th.title = column[1];
      if (narrow(kind)) th.className = "kc-hide-narrow";
      if (kind !== CTIME && kind !== MTIME || settings.timeTemplate) {
        th.className += " kc-sortable";
        th.setAttribute("aria-sort", sortColumn !== index ? "none"
                                     : sortDescending ? "descending" : "ascending");
        th.addEventListener("click", function () { sortBy(index); });
      }
      tr.appendChild(th);
    });
    thead.textContent = "";
    thead.appendChild(tr);
  }

  // ---- The view: the table stays at the top of the scrolled room, which only gives the scroll
  // bar its length; the scroll position picks the first row.

  function layout() {
    // The view takes the rest of the window, so that only the view scrolls.
    var height = window.innerHeight - view.getBoundingClientRect().top - window.scrollY;
    view.style.height = Math.max(160, height) + "px";
    var over = document.documentElement.scrollHeight - window.innerHeight;
    if (over > 0) view.style.height = Math.max(160, height - over) + "px";
    if (pool.length === 0) pool.push(makeRow());
    var sample = pool[0];
    if (rowCount > 0) fillRow(sample, 0);
    rowHeight = Math.max(1, sample.getBoundingClientRect().height);
    headHeight = thead.getBoundingClientRect().height;
    perPage = Math.max(1, Math.floor((view.clientHeight - headHeight) / rowHeight));
    while (pool.length < perPage) pool.push(makeRow());
  }

  function setRoom() {
    var hidden = Math.max(0, rowCount - perPage);
    scrollRange = Math.min(hidden, MAX_SCROLL_ROWS) * rowHeight;
    var tableHeight = headHeight + Math.min(rowCount, perPage) * rowHeight;
    var roomHeight = scrollRange > 0 ? scrollRange + view.clientHeight - tableHeight : 0;
    room.style.height = roomHeight + "px";
  }

  function firstFromScroll() {
    var hidden = Math.max(0, rowCount - perPage);
    if (expected && Math.abs(view.scrollTop - expected.top) < 1) return expected.first;
    if (scrollRange <= 0) return 0;
    return Math.min(hidden, Math.round(view.scrollTop / scrollRange * hidden));
  }

  function draw() {
    first = Math.max(0, Math.min(first, rowCount - perPage));
    for (var i = 0; i < pool.length; i++) {
      var row = first + i;
      if (i < perPage && row < rowCount) fillRow(pool[i], row);
      else pool[i].hidden = true;
    }
  }

  function scrollToRow(row, always) {
    var hidden = Math.max(0, rowCount - perPage);
    first = Math.max(0, Math.min(row, hidden));
    setRoom();
    var top = hidden > 0 ? first / hidden * scrollRange : 0;
    view.scrollTop = top;
    expected = { top: view.scrollTop, first: first };
    if (always) draw();
  }

  // Keeps the cursor row in sight.
  function showCurrent() {
    var r = rowOf(current);
    if (r < 0) return;
    if (r < first) scrollToRow(r, true);
    else if (r >= first + perPage) scrollToRow(r - perPage + 1, true);
    else draw();
  }

  function toggle(entry) {
    if (!isDir[entry]) return;
    if (searching) closedInSearch[entry] ^= 1; else open[entry] ^= 1;
    collectRows();
    draw();
    setRoom();
  }

  function isOpen(entry) { return searching ? !closedInSearch[entry] : open[entry] === 1; }

  function onKey(event) {
    if (rowCount === 0) return;
    var r = Math.max(0, rowOf(current)), e = rows[r], next = r;
    switch (event.key) {
      case "ArrowDown": next = r + 1; break;
      case "ArrowUp": next = r - 1; break;
      case "PageDown": next = r + perPage; break;
      case "PageUp": next = r - perPage; break;
      case "Home": next = 0; break;
      case "End": next = rowCount - 1; break;
      case "ArrowRight":
        if (isDir[e] && !isOpen(e)) { toggle(e); event.preventDefault(); return; }
        next = r + 1;
        break;
      case "ArrowLeft":
        if (isDir[e] && isOpen(e)) { toggle(e); event.preventDefault(); return; }
        if (parent[e] >= 0) { var pr = rowOf(parent[e]); if (pr >= 0) next = pr; }
        break;
      case "Enter":
        if (searching) reveal(e); else toggle(e);
        event.preventDefault();
        return;
      case " ":
        toggle(e);
        event.preventDefault();
        return;
      default:
        return;
    }
    event.preventDefault();
    current = rows[Math.max(0, Math.min(rowCount - 1, next))];
    showCurrent();
  }

  function onClick(event) {
    var tr = event.target.closest("tr[data-row]");
    if (!tr) return;
    var e = rows[Number(tr.dataset.row)];
    current = e;
    view.focus({ preventScroll: true });
    if (isDir[e] && (!searching || event.target.classList.contains("kc-toggle"))) toggle(e);
    else draw();
  }

  window.KCdone = function () {
    view = $("kc-view");
    table = $("kc-table");
    thead = table.tHead;
    tbody = table.tBodies[0];
    room = $("kc-room");
    substitute = $("kc-substitute").innerHTML;
    link();
    collectRows();
    drawHead();
    layout();
    if (rowCount > 0) current = rows[0];
    scrollToRow(0, true);
    status.textContent = "";
    view.addEventListener("scroll", function () {
      var wanted = firstFromScroll();
      expected = null;
      if (wanted !== first) { first = wanted; draw(); }
    }, { passive: true });
    view.addEventListener("keydown", onKey);
    view.addEventListener("click", onClick);
    view.addEventListener("dblclick", function (event) {
      var tr = event.target.closest("tr[data-row]");
      if (tr && searching) reveal(rows[Number(tr.dataset.row)]);
    });
    var timer = 0;
    input.addEventListener("input", function () {
      clearTimeout(timer);
      timer = setTimeout(applySearch, count > 100000 ? 150 : 0);
    });
    input.addEventListener("keydown", function (event) {
      if (event.key === "Escape") { input.value = ""; applySearch(); }
      else if (event.key === "Enter" || event.key === "ArrowDown") {
        clearTimeout(timer);
        applySearch();
        view.focus();
        event.preventDefault();
      }
    });
    window.addEventListener("resize", function () { layout(); scrollToRow(first, true); });
    input.disabled = false;
    window.KCreadyAt = performance.now();
    document.documentElement.dataset.kcReady = "1";
  };

  // For tests and measurements: runs a search as the search box does and returns the count of
  // matches (-1 for an invalid mask) and what is drawn.
  window.KCsearch = function (text) {
    input.value = text;
    applySearch();
    return { matches: searching ? matches : 0, rows: rowCount };
  };
  window.KCshown = function () {
    var shown = [];
    for (var i = 0; i < pool.length; i++) {
      var tr = pool[i];
      if (tr.hidden) continue;
      shown.push(Array.prototype.map.call(tr.cells, function (td) { return td.textContent; }));
    }
    return shown;
  };
})();
