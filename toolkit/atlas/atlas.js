// The atlas's one script: the list's switches, the labels of the pointed finds and the map's
// period, territory, diagrams and export, by the rules of the program's screens. Every page reads
// without it; it only adds what needs a pointer.
"use strict";

(function () {
  const SVG = "http://www.w3.org/2000/svg";
  const MAP_WIDTH = 416, MAP_HEIGHT = 310;

  function byId(id) {
    return document.getElementById(id);
  }

  function dataBlock(id) {
    const block = byId(id);
    return block ? JSON.parse(block.textContent) : null;
  }

  function element(name, classes, text) {
    const e = document.createElement(name);
    if (classes) e.className = classes;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function svgElement(name, attributes) {
    const e = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    return e;
  }

  function trimEnd(text) {
    return text.replace(/ +$/, "");
  }

  // The map pixel under a pointer event, whatever the scale the page shows the map at.
  function mapPixel(picture, event, clamp) {
    const box = picture.getBoundingClientRect();
    const scale = box.width / MAP_WIDTH;
    let x = Math.floor((event.clientX - box.left) / scale);
    let y = Math.floor((event.clientY - box.top) / scale);
    if (clamp) {
      x = Math.min(Math.max(x, 0), MAP_WIDTH - 1);
      y = Math.min(Math.max(y, 0), MAP_HEIGHT - 1);
    }
    return { x, y };
  }

  // n / d rounded to the nearest integer, halves to the even neighbour; d > 0.
  function roundHalfEven(n, d) {
    let q = Math.floor(n / d);
    const r = n - q * d;
    if (2 * r > d || (2 * r === d && q % 2 !== 0)) ++q;
    return q;
  }

  // --- The index: which kinds of names the list shows, in the order the program sorts them. ----

  function setUpIndex() {
    const list = byId("species-list");
    const orders = dataBlock("list-orders");
    if (!list || !orders) return;
    const items = [];
    for (const item of list.children) items[Number(item.firstElementChild.dataset.entry)] = item;
    const switches = ["show-accepted", "show-synonyms", "show-russian"].map(byId);
    function show() {
      let mix = 0;
      switches.forEach((box, bit) => {
        if (box.checked) mix |= 1 << bit;
      });
      const order = mix ? orders[mix] : [];
      const shown = new Set(order);
      items.forEach((item, entry) => {
        item.hidden = !shown.has(entry);
      });
      for (const entry of order) list.appendChild(items[entry]);
    }
    for (const box of switches) box.addEventListener("change", show);
    show();
  }

  // --- A species: pointing at a mark shows its label, as on the card. ------------------------

  function setUpMinimap() {
    const minimap = byId("minimap");
    const label = byId("label");
    if (!minimap || !label) return;
    const picture = minimap.querySelector("img");
    const marks = Array.from(minimap.querySelectorAll(".find"));
    let selected = null;
    minimap.addEventListener("pointermove", (event) => {
      const p = mapPixel(picture, event, false);
      let hit = null;
      for (const mark of marks) {
        if (Math.abs(p.x - Number(mark.dataset.x)) < 3 && Math.abs(p.y - Number(mark.dataset.y)) < 3)
          hit = mark;
      }
      if (!hit || hit === selected) return;
      if (selected) selected.classList.remove("selected");
      hit.classList.add("selected");
      selected = hit;
      const source = byId("find-" + hit.dataset.find);
      label.replaceChildren(...Array.from(source.childNodes, (node) => node.cloneNode(true)));
    });
  }

  // --- The map ---------------------------------------------------------------------------------

  function codePage(highCodePoints) {
    const bytes = new Map();
    highCodePoints.forEach((cp, i) => bytes.set(cp, 0x80 + i));
    return (text) => {
      let binary = "";
      for (const ch of text) {
        const cp = ch.codePointAt(0);
        binary += String.fromCharCode(cp < 0x80 ? cp : bytes.has(cp) ? bytes.get(cp) : 0x3f);
      }
      return binary;
    };
  }

  function Distribution(data) {
    this.data = data;
    this.start = data.minYear;
    this.end = data.maxYear;
    this.naming = 1; // 1 Russian names, 2 Latin names
  }

  Distribution.prototype.inPeriod = function (find) {
    return this.start <= find.year && find.year <= this.end;
  };

  // The finds in the rectangle, edges included, and in the period, in table order.
  Distribution.prototype.select = function (r) {
    return this.data.finds.filter(
      (f) => r.x1 <= f.x && f.x <= r.x2 && r.y1 <= f.y && f.y <= r.y2 && this.inPeriod(f)
    );
  };

  Distribution.prototype.territorySpecies = function (selected) {
    const entries = [];
    this.data.species.forEach((s, i) => {
      const count = selected.filter((f) => f.species === i + 1).length;
      if (count > 0) entries.push({ species: i + 1, count });
    });
    return entries;
  };

  Distribution.prototype.listedName = function (species) {
    const s = this.data.species[species - 1];
    return this.naming === 1 ? s.russian : s.latin;
  };

  // The text export, line for line as the program writes _KVELEXP.TXT.
  Distribution.prototype.exportText = function (selected, entries) {
    const lines = [];
    const protectedCount = entries.filter((e) => this.data.species[e.species - 1].category !== 0);
    lines.push("  Количество видов: " + entries.length);
    lines.push("  Из них охраняемых: " + protectedCount.length);
    lines.push("  Общее количество местонахождений: " + selected.length);
    lines.push("  Период: " + this.start + " - " + this.end + " гг.");
    for (const e of entries) {
      const name = this.listedName(e.species);
      const blanks = name.length > 33 ? 0 : 34 - name.length;
      lines.push("    " + name + " ".repeat(blanks) + "\u2588".repeat(e.count) + " " + e.count);
    }
    const indent = " ".repeat(9), placeIndent = " ".repeat(13);
    for (const e of entries) {
      const s = this.data.species[e.species - 1];
      lines.push("", "", "    " + "#".repeat(60) + " ");
      lines.push("    Вид: " + trimEnd(s.latin) + " " + s.author);
      lines.push("    Русское название вида: " + s.russian);
      lines.push("    Статус охраны: " + s.categoryName);
      lines.push("    Количество местонахождений: " + e.count);
      lines.push("    " + "-".repeat(60) + " ");
      let k = 0;
      for (const f of selected) {
        if (f.species !== e.species) continue;
        lines.push(indent + "Этикетка #" + ++k + " из " + e.count + ". Гербарий: " + f.herbarium + ".");
        for (const place of f.place) lines.push(placeIndent + place);
        let data = "";
        if (f.date) data += placeIndent + "Дата: " + f.date;
        if (f.number) data += " N#" + f.number;
        if (f.collector) data += " Коллектор: " + f.collector;
        lines.push(data);
        lines.push(indent + "_".repeat(55));
      }
    }
    return lines.map((line) => line + "\r\n").join("");
  };

  // The lines of the labels list of one species among the selected finds.
  function labelLines(selected, species, count) {
    const lines = [];
    const add = (text, colour) => lines.push({ text: text.slice(0, 50), colour });
    let k = 0;
    for (const f of selected) {
      if (f.species !== species) continue;
      add("Этикетка #" + ++k + " из " + count + ";          Гербарий: " + f.herbarium, 7);
      for (const place of f.place) add(place, 1);
      if (f.date) add("Дата: " + f.date, 9);
      if (f.number) add("Номер гербарного листа: " + f.number, 9);
      if (f.collector) add("Коллектор: " + f.collector, 9);
      add("-".repeat(50), 0);
    }
    lines.pop();
    return lines;
  }

  // --- The research-intensity diagram: finds per year in a rectangle, whatever the period. ----

  const MAX_COLUMNS = 145, MAX_CHART = 200, GRID = 190;

  function barUnit(maxCount) {
    const lines = maxCount + 1;
    let unit = roundHalfEven(GRID, lines);
    while (unit > 1 && lines * unit > MAX_CHART) --unit;
    return Math.max(unit, 1);
  }

  function drawDiagram(container, data, r) {
    const haveYears = data.minYear <= data.maxYear;
    const years = haveYears ? data.maxYear - data.minYear + 1 : 0;
    const perColumn = haveYears ? Math.ceil(years / MAX_COLUMNS) : 1;
    const columns = haveYears ? Math.ceil(years / perColumn) : 0;
    const counts = new Array(MAX_COLUMNS).fill(0);
    for (const f of data.finds) {
      if (f.x < r.x1 || f.x > r.x2 || f.y < r.y1 || f.y > r.y2) continue;
      ++counts[Math.floor((f.year - data.minYear) / perColumn)];
    }
    const maxCount = Math.max(...counts);
    const unit = barUnit(maxCount);
    const chartWidth = 3 * (columns - 1) + 50;
    const width = Math.max(chartWidth, 290) - 20, height = 218;
    const x0 = 20 + Math.floor((width + 20 - chartWidth) / 2), base = 203;
    const svg = svgElement("svg", {
      viewBox: "0 0 " + width + " " + height,
      width: 2 * width,
      height: 2 * height,
      class: "diagram-chart",
      role: "img",
    });
    svg.dataset.counts = counts.slice(0, columns).join(" ");
    const total = counts.reduce((a, b) => a + b, 0);
    const title = svgElement("title", {});
    title.textContent = "Находок по годам: " + total;
    svg.appendChild(title);
    const heightOf = (n) => Math.min(n * unit, MAX_CHART);
    const columnX = (d) => x0 + 3 * d;
    const top = base - heightOf(maxCount + 1);
    const right = columnX(columns);
    const decade = (d) => {
      const first = data.minYear + perColumn * d, step = 10 * perColumn;
      const value = Math.ceil(first / step) * step;
      return value < first + perColumn ? value : 0;
    };
    const line = (x1, y1, x2, y2, colour) =>
      svg.appendChild(
        svgElement("line", { x1: x1 + 0.5, y1: y1 + 0.5, x2: x2 + 0.5, y2: y2 + 0.5, class: "s" + colour })
      );
    const text = (x, y, value) => {
      const t = svgElement("text", { x, y, class: "f8" });
      t.textContent = String(value);
      svg.appendChild(t);
    };
    if (columns > 0) {
      const lines = Math.min(maxCount + 1, Math.floor(MAX_CHART / unit));
      for (let d = 0; d <= columns; ++d) line(columnX(d), top, columnX(d), base, 7);
      for (let d = 0; d <= columns; ++d) if (decade(d)) text(columnX(d) - 10, base + 12, decade(d));
      for (let k = 1; k <= lines; ++k) line(x0, base - k * unit, right, base - k * unit, 7);
      for (let d = 0; d <= columns; ++d) if (decade(d)) line(columnX(d), top, columnX(d), base + 2, 8);
      for (let k = 5; k <= lines; k += 5) {
        line(x0, base - k * unit, right, base - k * unit, 8);
        text(x0 - 15, base + 3 - k * unit, k);
      }
      for (let d = 0; d < columns; ++d) {
        const h = heightOf(counts[d]);
        svg.appendChild(
          svgElement("rect", { x: columnX(d) + 0.5, y: base - h + 0.5, width: 3, height: h, class: "bar" })
        );
      }
    }
    container.replaceChildren(svg);
  }

  function setUpMap() {
    const picture = byId("map");
    const data = dataBlock("map-data");
    if (!picture || !data) return;
    const model = new Distribution(data);
    const layer = byId("map-marks"), band = byId("band");
    const marks = Array.from(layer.querySelectorAll(".find"));
    const start = byId("period-start"), end = byId("period-end");
    const encode = codePage(data.cp866);
    let territory = null;

    function showMarks() {
      let count = 0;
      for (const mark of marks) {
        if (model.start <= Number(mark.dataset.year) && Number(mark.dataset.year) <= model.end) {
          layer.insertBefore(mark, band);
          ++count;
        } else {
          mark.remove();
        }
      }
      byId("find-count").textContent = String(count);
      if (data.minYear <= data.maxYear)
        byId("period").textContent = "(" + model.start + " - " + model.end + ")";
    }

    function showLabels(selected, entry) {
      const s = data.species[entry.species - 1];
      byId("labels-species").textContent = trimEnd(s.latin) + " " + s.author;
      const lines = byId("labels-lines");
      lines.replaceChildren(
        ...labelLines(selected, entry.species, entry.count).map((l) =>
          l.text.trim() ? element("span", "line c" + l.colour, l.text) : element("br")
        )
      );
      byId("labels").hidden = false;
    }

    function showTerritory() {
      if (!territory) return;
      const selected = model.select(territory);
      const entries = model.territorySpecies(selected);
      const protectedCount = entries.filter((e) => data.species[e.species - 1].category !== 0);
      byId("stat-species").textContent = String(entries.length);
      byId("stat-protected").textContent = String(protectedCount.length);
      byId("stat-finds").textContent = String(selected.length);
      byId("stat-period").textContent = model.start + " - " + model.end;
      const rows = entries.map((entry) => {
        const s = data.species[entry.species - 1];
        const row = element("tr", "territory-species");
        row.dataset.species = String(entry.species);
        const name = element("button", "name", trimEnd(model.listedName(entry.species)));
        name.type = "button";
        name.addEventListener("click", () => showLabels(selected, entry));
        const cell = element("td");
        cell.appendChild(name);
        row.append(cell, element("td", s.category >= 6 ? "c7" : "c12", trimEnd(s.categoryLabel)));
        row.appendChild(element("td", "count", String(entry.count)));
        return row;
      });
      byId("territory-rows").replaceChildren(...rows);
      byId("labels").hidden = true;
      const link = byId("territory-export");
      link.href = "data:text/plain;charset=IBM866;base64," + btoa(encode(model.exportText(selected, entries)));
      drawDiagram(byId("territory-diagram"), data, territory);
      const section = byId("territory");
      section.hidden = false;
      section.dataset.rect = [territory.x1, territory.y1, territory.x2, territory.y2].join(" ");
    }

    function setPeriod(which) {
      let a = Number(start.value), b = Number(end.value);
      if (a > b) {
        if (which === start) a = b;
        else b = a;
        start.value = String(a);
        end.value = String(b);
      }
      model.start = a;
      model.end = b;
      showMarks();
      showTerritory();
    }
    if (data.minYear <= data.maxYear) {
      start.addEventListener("input", () => setPeriod(start));
      end.addEventListener("input", () => setPeriod(end));
    }

    function drawBand(x0, y0, x1, y1) {
      band.setAttribute("x", String(Math.min(x0, x1) + 0.5));
      band.setAttribute("y", String(Math.min(y0, y1) + 0.5));
      band.setAttribute("width", String(Math.abs(x1 - x0)));
      band.setAttribute("height", String(Math.abs(y1 - y0)));
    }

    let drag = null;
    layer.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      const p = mapPixel(picture, event, true);
      drag = { x0: p.x, y0: p.y, x: p.x, y: p.y };
      layer.setPointerCapture(event.pointerId);
      band.classList.add("dragging");
      drawBand(p.x, p.y, p.x, p.y);
      event.preventDefault();
    });
    layer.addEventListener("pointermove", (event) => {
      if (!drag) return;
      const p = mapPixel(picture, event, true);
      drag.x = p.x;
      drag.y = p.y;
      drawBand(drag.x0, drag.y0, p.x, p.y);
    });
    const finish = (event) => {
      if (!drag) return;
      const p = mapPixel(picture, event, true);
      const { x0, y0 } = drag;
      drag = null;
      band.classList.remove("dragging");
      // A rectangle without width or height marks nothing.
      if (p.x === x0 || p.y === y0) return;
      territory = { x1: Math.min(x0, p.x), y1: Math.min(y0, p.y), x2: Math.max(x0, p.x), y2: Math.max(y0, p.y) };
      drawBand(x0, y0, p.x, p.y);
      band.classList.add("marked");
      showTerritory();
    };
    layer.addEventListener("pointerup", finish);
    layer.addEventListener("pointercancel", () => {
      drag = null;
      band.classList.remove("dragging");
    });

    for (const radio of document.querySelectorAll("input[name=naming]")) {
      radio.addEventListener("change", () => {
        model.naming = Number(radio.value);
        showTerritory();
      });
    }
    showMarks();
    drawDiagram(byId("map-diagram"), data, { x1: 0, y1: 0, x2: MAP_WIDTH - 1, y2: MAP_HEIGHT - 1 });
  }

  function start() {
    setUpIndex();
    setUpMinimap();
    setUpMap();
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
