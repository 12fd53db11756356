/* Quorelle's browser run-time for the pages of an HTML package.
 *
 * Every page file carries hidden elements whose ids are the object names; the settings
 * script (qrIniScript.js) answers readIni() with the project's keys. This script places,
 * shows and plays the page from those keys. Keys are data only: they become numbers, file
 * names of this folder or element ids, never markup or code. */

var qrPageNumbers = [];
var qrCurrentPage = "";
var qrOnFirstPage = false;
var qrDataUrl = "";
var qrPageTurning = false;
var qrUserHooks = {};

(function () {
    var me = document.currentScript;
    if (me) {
        qrDataUrl = me.src.replace(/qrscript\.js(\?.*)?$/, "");
        qrOnFirstPage = /^pages\//.test(me.getAttribute("src") || "");
    }
    // The page declares empty user hooks after the author's userscript.js; the author's own
    // are taken as soon as that script has run, so the empty ones cannot hide them.
    document.addEventListener("load", function (event) {
        var target = event.target;
        if (target && target.tagName === "SCRIPT" && /(^|\/)userscript\.js(\?.*)?$/.test(target.src || "")) {
            ["user_onload", "user_onclick", "user_onenter", "user_onleave", "user_dragdrop"].forEach(function (name) {
                if (typeof window[name] === "function")
                    qrUserHooks[name] = window[name];
            });
        }
    }, true);
})();

function qrReadStr(section, key, def) {
    if (typeof readIni !== "function")
        return def;
    var value;
    try {
        value = readIni("str", String(section), String(key), undefined);
    } catch (e) {
        return def;
    }
    return value === undefined || value === null ? def : String(value);
}

function qrReadNumber(section, key, def) {
    var text = qrReadStr(section, key, undefined);
    if (text === undefined)
        return def;
    var value = Number(String(text).trim().replace(",", "."));
    return isFinite(value) && String(text).trim() !== "" ? value : def;
}

function qrReadBool(section, key, def) {
    var text = qrReadStr(section, key, undefined);
    if (text === undefined)
        return def;
    text = String(text).trim().toLowerCase();
    if (text === "true")
        return true;
    if (text === "false")
        return false;
    var value = parseInt(text, 10);
    return isNaN(value) ? def : value !== 0;
}

function qrWords(text) {
    return String(text || "").split(/\s+/).filter(function (word) { return word.length > 0; });
}

function qrCallHook(name, args) {
    var hook = qrUserHooks[name] || window[name];
    if (typeof hook !== "function")
        return;
    try {
        hook.apply(window, args || []);
    } catch (e) {
        // An author's hook that fails must not stop the page.
        if (window.console)
            console.warn("userscript.js: " + name + ": " + e);
    }
}

/* ---- Sounds --------------------------------------------------------------------------- */

/** Plays a sound of the data folder; `done` is called once it ends, fails or is refused
 *  (a browser refuses sound before the first press on the page). */
function qrPlaySound(file, done) {
    var finished = false;
    function finish() {
        if (!finished) {
            finished = true;
            if (done)
                done();
        }
    }
    if (!file || /[\/\\]/.test(file)) {
        finish();
        return null;
    }
    var audio;
    try {
        audio = new Audio(qrDataUrl + encodeURIComponent(file));
    } catch (e) {
        finish();
        return null;
    }
    audio.addEventListener("ended", finish);
    audio.addEventListener("error", finish);
    try {
        var started = audio.play();
        if (started && typeof started.catch === "function")
            started.catch(finish);
    } catch (e) {
        finish();
    }
    return audio;
}

var qrPageAudio = null;

/** Plays the page's own sound; `done` follows once it has been heard (at once without one). */
function qrPlayPageSound(done) {
    var file = qrReadStr("Side" + qrCurrentPage, "SVSound", "");
    if (qrPageAudio)
        qrPageAudio.pause();
    qrPageAudio = file ? qrPlaySound(file, done || null) : null;
    if (!file && done)
        done();
}

function clickSpeaker() {
    qrPlayPageSound(null);
}

/* ---- Geometry ------------------------------------------------------------------------- */

function qrLayout() {
    projectWidth = qrReadNumber("Project", "ClientWidth", 800);
    projectHeight = qrReadNumber("Project", "ClientHeight", 600);
    if (!(projectWidth > 0))
        projectWidth = 800;
    if (!(projectHeight > 0))
        projectHeight = 600;
    var w = window.innerWidth || document.documentElement.clientWidth;
    var h = window.innerHeight || document.documentElement.clientHeight;
    projectScale = Math.min(w / projectWidth, h / projectHeight);
    if (!(projectScale > 0))
        projectScale = 1;
    projectLeft = Math.round((w - projectWidth * projectScale) / 2);
    projectTop = Math.round((h - projectHeight * projectScale) / 2);
}

function qrPlace(element, left, top, width, height) {
    element.style.position = "absolute";
    element.style.left = Math.round(projectLeft + left * projectScale) + "px";
    element.style.top = Math.round(projectTop + top * projectScale) + "px";
    element.style.width = Math.max(0, Math.round(width * projectScale)) + "px";
    element.style.height = Math.max(0, Math.round(height * projectScale)) + "px";
}

function qrPageObjects() {
    return qrWords(qrReadStr("Side" + qrCurrentPage, "Objstr", ""));
}

/** Where an object stands when the page opens: its designed place, or the place a shuffle gave it. */
function qrHomePlace(name) {
    return qrMemory.places[name] || {left: qrReadNumber(name, "left", 100), top: qrReadNumber(name, "top", 100)};
}

/* The play state: what the learner changed of an object, in the project's own units, so that a
   resize, a turned tablet or a zoom draws the page as it was left and not as it opened. An
   object without an entry stands at its home place in its stored size. Shown and hidden is
   the element's own visibility, and a drop's lock the draggable's own, which no redraw touches. */
var qrPlay = {};

function qrPlayState(name) {
    if (!qrPlay[name]) {
        var box = qrObjectBox(name);
        qrPlay[name] = {left: box.left, top: box.top, width: box.width, height: box.height};
    }
    return qrPlay[name];
}

/** Where an object stands now and how large it is, in the project's units. */
function qrObjectBox(name) {
    var kept = qrPlay[name];
    if (kept)
        return {left: kept.left, top: kept.top, width: kept.width, height: kept.height};
    var place = qrHomePlace(name);
    return {left: place.left, top: place.top, width: qrReadNumber(name, "width", 100),
            height: qrReadNumber(name, "height", 100)};
}

/** A button caption's size in points at the project's size: a placed letter takes its
 *  cell's, a marked key its larger one. */
function qrCaptionPoints(name) {
    var kept = qrPlay[name];
    if (kept && kept.fontPoints)
        return kept.fontPoints;
    var element = document.getElementById(name);
    var points = qrReadNumber(name, "FontSize", 14);
    return element && element.classList.contains("qrmarkedkey") ? Math.round(points * 1.2) : points;
}

function qrPlaceObject(name) {
    var element = document.getElementById(name);
    if (!element)
        return;
    var box = qrObjectBox(name);
    // A marked key grows by 7 on every side around its place.
    var grow = element.classList.contains("qrmarkedkey") ? 7 : 0;
    qrPlace(element, box.left - grow, box.top - grow, box.width + 2 * grow, box.height + 2 * grow);
    var label = document.getElementById(name + "label");
    if (label && label.tagName === "LABEL") {
        label.style.left = element.style.left;
        label.style.top = element.style.top;
    }
    var caption = document.getElementById("lb" + name);
    if (caption && qrReadBool(name, "isButton", false))
        caption.style.fontSize = (qrCaptionPoints(name) * projectScale) + "pt";
    if (qrReadBool(name, "isLabel", false))
        qrStyleLabel(name);
}

function qrPlaceObjects() {
    qrPageObjects().forEach(qrPlaceObject);
}

/** A length of the project as the Viewer scales it to the drawn page: times the scale,
 *  rounded with halves to the even neighbour, 0.5 added first when rounding up. */
function qrViewerScaled(length, roundUp) {
    if (projectScale === 1)
        return length;
    var x = projectScale * length + (roundUp ? 0.5 : 0);
    var r = Math.round(x);
    if (x - Math.floor(x) === 0.5)
        r = 2 * Math.round(x / 2);
    return r;
}

/** The drawn page's size in the window's pixels, as large as the Viewer's window. */
function qrDrawnPage() {
    return {w: qrViewerScaled(projectWidth, true), h: qrViewerScaled(projectHeight, true)};
}

/** The arrows' side in the window's pixels, as the Viewer sizes them from its window, which is
 *  only as large as the drawn page: the project's own arrow size, else a fourteenth of the
 *  page's width, scaled with the page, never below 30 pixels nor above half the page's
 *  smaller side. The margins beside the page play no part. */
function qrArrowSide() {
    var page = qrDrawnPage();
    var fallback = Math.trunc(page.w / 14);
    var stored = qrReadNumber("AB", "size", qrReadNumber("Siden", "PilFremWidth", fallback));
    if (!(stored > 0))
        stored = fallback;
    var side = qrViewerScaled(Math.trunc(stored), true);
    return Math.min(Math.max(side, 30), Math.max(30, Math.trunc(Math.min(page.w, page.h) / 2)));
}

/** The arrows' boxes in the project's units, as the Viewer places them: both on one line, the
 *  back arrow as far from the left edge as the forward arrow from the right; where the author
 *  placed the arrows their top is Top and that distance the project's Left, else their bottom
 *  and that distance are 20. */
function qrArrowBoxes() {
    var page = qrDrawnPage();
    var side = qrArrowSide();
    var margin = qrViewerScaled(20, false);
    var placed = qrReadBool("Arrows", "TopPlaced", false);
    var editorHeight = qrReadNumber("AB", "Height", 60);
    var top = placed ? qrViewerScaled(qrReadNumber("Arrows", "Top", projectHeight - editorHeight - 20), false)
                     : page.h - side - margin;
    var distance = placed ? qrViewerScaled(qrReadNumber("Arrows", "Left", 20), false) : margin;
    var unit = side / projectScale;
    return {left: {left: distance / projectScale, top: top / projectScale, side: unit},
            right: {left: (page.w - side - distance) / projectScale, top: top / projectScale, side: unit}};
}

function qrPlaceArrows() {
    var boxes = qrArrowBoxes();
    ["left", "right"].forEach(function (id) {
        var arrow = document.getElementById(id);
        if (arrow)
            qrPlace(arrow, boxes[id].left, boxes[id].top, boxes[id].side, boxes[id].side);
    });
    var speaker = document.getElementById("speaker");
    if (speaker)
        qrPlace(speaker, (projectWidth - boxes.left.side) / 2, boxes.left.top, boxes.left.side, boxes.left.side);
}

/* ---- Pages ---------------------------------------------------------------------------- */

function qrFindCurrentPage() {
    qrPageNumbers = qrWords(qrReadStr("Project", "Pages", ""));
    if (qrOnFirstPage) {
        qrCurrentPage = qrPageNumbers.length > 0 ? qrPageNumbers[0] : "";
        return;
    }
    var match = /\/([^\/]+)\.html?$/.exec(decodeURIComponent(window.location.pathname));
    qrCurrentPage = match ? match[1] : "";
}

/** The address of a page of this project seen from the page shown. */
function qrPageUrl(page) {
    if (qrPageNumbers.length > 0 && page === qrPageNumbers[0])
        return qrOnFirstPage ? "index.html" : "../index.html";
    return (qrOnFirstPage ? "pages/" : "") + encodeURIComponent(page) + ".html";
}

function qrGo(url) {
    if (!url || qrPageTurning)
        return;
    qrPageTurning = true;
    qrStopAllTimelines();
    try {
        sessionStorage.setItem("qrPreviousPage", qrCurrentPage);
    } catch (e) {
        // No storage from file:// in some browsers: "the page before" then uses the history.
    }
    window.location.href = url;
}

function qrGoToPage(page) {
    page = String(page);
    if (qrPageNumbers.indexOf(page) >= 0)
        qrGo(qrPageUrl(page));
}

function qrNeighbourPage(step) {
    var index = qrPageNumbers.indexOf(qrCurrentPage);
    if (index < 0)
        return "";
    var next = index + step;
    return next >= 0 && next < qrPageNumbers.length ? qrPageNumbers[next] : "";
}

/** The package's closing page, where the Viewer would close: the play has ended. */
function qrClosingPageUrl() {
    return qrOnFirstPage ? "pages/exit.htm" : "exit.htm";
}

function qrNextPage() {
    var next = qrNeighbourPage(1);
    if (next)
        qrGoToPage(next);
    else if (qrPageNumbers.length === 0)
        return;
    else if (qrReadBool("Projekt", "AutoTerminate", false))
        qrGo(qrClosingPageUrl());
    else if (qrReadBool("Projekt", "Replay", false))
        qrGoToPage(qrPageNumbers[0]);
    else
        qrShowEndPanel(); // past the last page, as the Viewer ends its project
}

/* The Viewer's end panel: on its own colour, three buttons side by side in the middle of the
   window, each as large as the Viewer makes its large buttons for the screen: back to the
   last page, to the first page, and stop. */
var qrEndPanelColour = "#0053A2";

/** The Viewer's first-page and stop pictures: a bar before a back triangle, a red square. */
function qrDrawEndPicture(canvas, which, colour) {
    var g = canvas.getContext("2d");
    var w = canvas.width, h = canvas.height;
    g.lineWidth = 2;
    g.strokeStyle = "#000000";
    if (which === "first") {
        g.fillStyle = colour;
        g.beginPath();
        g.rect(Math.trunc(w / 8), Math.trunc(h / 8), Math.trunc(w / 8), h - Math.trunc(h / 4));
        g.fill();
        g.stroke();
        g.beginPath();
        g.moveTo(w - Math.trunc(w / 8), Math.trunc(h / 8));
        g.lineTo(w - Math.trunc(w / 8), h - Math.trunc(h / 8));
        g.lineTo(Math.trunc(w / 4) + Math.trunc(w / 8), Math.trunc(h / 2));
        g.closePath();
        g.fill();
        g.stroke();
    } else {
        g.fillStyle = "#C01010";
        g.beginPath();
        g.rect(Math.trunc(w / 6), Math.trunc(h / 6), w - Math.trunc(w / 3), h - Math.trunc(h / 3));
        g.fill();
        g.stroke();
    }
}

function qrShowEndPanel() {
    if (qrPageTurning || document.getElementById("qrEndPanel"))
        return;
    qrStopAllTimelines();
    var cover = document.createElement("div");
    cover.id = "qrEndPanel";
    cover.className = "qrendpanel";
    cover.style.backgroundColor = qrEndPanelColour;
    var row = document.createElement("div");
    row.className = "qrendbuttons";
    var last = qrPageNumbers.length > 0 ? qrPageNumbers[qrPageNumbers.length - 1] : "";
    [{id: "qrEndBack", act: function () { qrGoToPage(last); }},
     {id: "qrEndFirst", act: function () { qrGoToPage(qrPageNumbers[0]); }},
     {id: "qrEndStop", act: function () { qrGo(qrClosingPageUrl()); }}].forEach(function (choice, index) {
        var button = document.createElement("div");
        button.id = choice.id;
        button.className = "qrendbutton";
        if (index === 0) {
            var arrow = document.createElement("img");
            arrow.src = qrDataUrl + "left.png";
            arrow.alt = "";
            button.appendChild(arrow);
        } else {
            button.appendChild(document.createElement("canvas"));
        }
        button.addEventListener("click", choice.act);
        row.appendChild(button);
    });
    cover.appendChild(row);
    document.body.appendChild(cover);
    qrLayoutEndPanel();
    ["left", "right", "speaker"].forEach(function (id) { qrSetShown(id, false); });
}

/** The end panel's buttons sized and centred for the window as it is now: a turned tablet
 *  keeps the panel, laid out for its new shape. */
function qrLayoutEndPanel() {
    var cover = document.getElementById("qrEndPanel");
    if (!cover)
        return;
    var w = window.innerWidth || document.documentElement.clientWidth;
    var h = window.innerHeight || document.documentElement.clientHeight;
    var side = h / 1050 * 140;
    if (w > 0 && h / w === 0.75)
        side *= 0.8;
    side = Math.max(1, Math.round(side));
    var row = cover.querySelector(".qrendbuttons");
    row.style.width = (3 * side + 20) + "px";
    row.style.height = side + "px";
    row.style.left = Math.trunc((w - (3 * side + 20)) / 2) + "px";
    row.style.top = Math.trunc((h - side) / 2) + "px";
    var arrowColour = qrStoredColour("AB", "LColor", qrReadNumber("ArrowColor", "Tilbage", 0x804000));
    var inner = Math.max(1, side - 16);
    Array.prototype.slice.call(row.children).forEach(function (button, index) {
        button.style.left = (index * (side + 10)) + "px";
        button.style.width = side + "px";
        button.style.height = side + "px";
        var arrow = button.querySelector("img");
        if (arrow) {
            arrow.style.width = inner + "px";
            arrow.style.height = inner + "px";
        }
        var canvas = button.querySelector("canvas");
        if (canvas) {
            canvas.width = inner;
            canvas.height = inner;
            qrDrawEndPicture(canvas, index === 1 ? "first" : "stop", arrowColour);
        }
    });
}

function qrPreviousPage() {
    var previous = qrNeighbourPage(-1);
    if (previous)
        qrGoToPage(previous);
}

/** The page shown before this one, as the page turn stored it; null when unknown. */
function qrStoredPreviousPage() {
    try {
        return sessionStorage.getItem("qrPreviousPage");
    } catch (e) {
        return null;
    }
}

function qrPageBefore() {
    var before = qrStoredPreviousPage();
    if (before && qrPageNumbers.indexOf(before) >= 0)
        qrGoToPage(before);
    else if (window.history.length > 1)
        window.history.back();
}

function qrRandomPage() {
    if (qrPageNumbers.length === 0)
        return;
    var others = qrPageNumbers.filter(function (page) { return page !== qrCurrentPage; });
    var from = others.length > 0 ? others : qrPageNumbers;
    qrGoToPage(from[Math.floor(Math.random() * from.length)]);
}

/** A page target of an object: a page number or one of the special targets. */
function qrTurnTo(target) {
    switch (target) {
    case 999998: qrNextPage(); return;
    case 999997: qrPreviousPage(); return;
    case 999999: qrPageBefore(); return;
    case 999994: qrRandomPage(); return;
    case 999996: qrShowEndPanel(); return;
    }
    if (target > 0 && target !== 1000000 && target !== 1234567)
        qrGoToPage(String(target));
}

/** A link into another project: null when the object has none, "" when it could not be
 *  written as a web address (the page writer left it as stored), else the address. */
function qrOtherProjectUrl(name, key) {
    var url = qrReadStr(name, key || "MK_2P", "");
    if (!url || url === "n/a")
        return null;
    if (!/^(\.\.\/)*([^\/\\:]+\/)*(index|pages\/[^\/\\:]+)\.html$/.test(url))
        return "";
    return url;
}

/* ---- Objects -------------------------------------------------------------------------- */

function qrSetShown(name, shown) {
    var element = document.getElementById(name);
    if (element)
        element.style.visibility = shown ? "visible" : "hidden";
}

function qrObjectPressed(name) {
    qrCallHook("user_onclick", [name]);
    if (qrDragMoved[name]) {
        // The press that ended a drag is no click.
        delete qrDragMoved[name];
        return;
    }
    if (qrMemoryCardPressed(name))
        return;
    qrSendText(name);
    qrSwapKeyCase(name);
    qrCrosswordPressed(name);
    qrRunShowHide(name, "MusKlik");
    qrRunTimelines(name, "MusKlik");

    var turn = null;
    var linkPage = qrLinkPageUrl(name);
    var other = qrOtherProjectUrl(name);
    if (other !== null) {
        // The page number belongs to the other project: no page of this one is meant.
        if (other)
            turn = function () { qrGo(other); };
    } else {
        var target = qrReadNumber(name, "SkiftTil", 0);
        if (target)
            turn = function () { qrTurnTo(target); };
    }
    if (linkPage)
        turn = function () { qrGo(linkPage); };
    if (qrCountPoint(name))
        turn = null; // the score's own page change comes first
    var sound = qrReadStr(name, "MKSound", "");
    if (sound && turn) {
        // The page turns once the click sound has been heard (or could not be played).
        qrPlaySound(sound, turn);
    } else {
        if (sound)
            qrPlaySound(sound, null);
        if (turn)
            turn();
    }
}

/** The page an object's link opens (its video, document, video-service or folder page
 *  beside the project's pages), seen from the page shown; "" when it has none. */
function qrLinkPageUrl(name) {
    var page = qrReadStr(name, "WebLinkPage", "");
    if (!/^(data\/)?[^\/\\:?#]+\.(htm|pdf)$/i.test(page))
        return "";
    var parts = page.split("/").map(encodeURIComponent).join("/");
    return (qrOnFirstPage ? "pages/" : "") + parts;
}

/* ---- Shown and hidden objects, page changes on events ------------------------------------ */

/** Shows the objects a key of a section lists and hides those of its twin ("0" or empty:
 *  none), as an event of the Viewer does. */
function qrShowAndHide(section, showKey, hideKey) {
    qrWords(qrReadStr(section, showKey, "")).forEach(function (other) {
        if (other !== "0")
            qrSetShown(other, true);
    });
    qrWords(qrReadStr(section, hideKey, "")).forEach(function (other) {
        if (other !== "0")
            qrSetShown(other, false);
    });
}

function qrRunShowHide(section, trigger) {
    qrShowAndHide(section, trigger + "Vis", trigger + "Skjul");
}

/** The page change of an event: the page of `key` in this project, or the address of
 *  `otherKey` in another one. Nothing when the event has no target. */
function qrEventTurn(section, key, otherKey) {
    var other = otherKey ? qrOtherProjectUrl(section, otherKey) : null;
    if (other !== null)
        return other ? function () { qrGo(other); } : null;
    var target = qrReadNumber(section, key, 0);
    if (!target || target === 1234567)
        return null;
    return function () { qrTurnTo(target); };
}

function qrRunTurn(section, key, otherKey) {
    var turn = qrEventTurn(section, key, otherKey);
    if (turn)
        turn();
}

/* ---- Timelines ------------------------------------------------------------------------- */

/* Every step of a running timeline waits on a timer of its own; a page change ends them all
   with the page. */
var qrTimelineTimers = [];

/** Starts a timeline: each of its events fires `Left` thirtieths of a second after the start. */
function qrStartTimeline(timeline) {
    if (!timeline || timeline === "0")
        return;
    qrWords(qrReadStr(timeline, "Eventstr", "")).forEach(function (event) {
        var section = timeline + "_" + event;
        var left = qrReadNumber(section, "Left", 1);
        var entry = {timeline: timeline, id: 0};
        entry.id = setTimeout(function () {
            qrTimelineTimers = qrTimelineTimers.filter(function (other) { return other !== entry; });
            qrRunTimelineEvent(section);
        }, Math.max(0, Math.round(left * 1000 / 30)));
        qrTimelineTimers.push(entry);
    });
}

function qrStopTimeline(timeline) {
    if (!timeline || timeline === "0")
        return;
    qrTimelineTimers = qrTimelineTimers.filter(function (entry) {
        if (entry.timeline !== timeline)
            return true;
        clearTimeout(entry.id);
        return false;
    });
}

function qrStopAllTimelines() {
    qrTimelineTimers.forEach(function (entry) { clearTimeout(entry.id); });
    qrTimelineTimers = [];
}

/** The start and stop keys of a trigger: `StartTimeline` + trigger and `StopTimeline` + trigger. */
function qrRunTimelines(section, trigger) {
    qrStartTimeline(qrReadStr(section, "StartTimeline" + trigger, "0"));
    qrStopTimeline(qrReadStr(section, "StopTimeline" + trigger, "0"));
}

function qrStartVideo(name) {
    var video = document.getElementById(name);
    if (!video || video.tagName !== "VIDEO")
        return;
    video.style.visibility = "visible";
    try {
        var started = video.play();
        if (started && typeof started.catch === "function")
            started.catch(function () {});
    } catch (e) {
        // A video the browser cannot play leaves the page as it is.
    }
}

function qrRunTimelineEvent(section) {
    var info = qrReadStr(section, "TimelineInfo", "");
    switch (qrReadStr(section, "EType", "")) {
    case "etSound":
        qrPlaySound(qrReadStr(section, "TimelineSound", ""), null);
        return;
    case "etShow":
        qrWords(info).forEach(function (name) { qrSetShown(name, true); });
        return;
    case "etHide":
        qrWords(info).forEach(function (name) { qrSetShown(name, false); });
        return;
    case "etTimeline":
        qrStartTimeline(info);
        return;
    case "etStartVideo":
        qrStartVideo("Video");
        return;
    case "etStartNewVideo":
        qrStartVideo(info);
        return;
    case "etClose":
        qrStopAllTimelines();
        qrGo(qrClosingPageUrl());
        return;
    case "etPageChange":
        qrStopAllTimelines();
        var turn = qrEventTurn(section, "TimelineInfo", "TimelineInfo_2P");
        if (turn)
            turn();
        return;
    }
    // "etLink" opens the maker's web site in the Viewer; a package stays on its own pages.
}

/* ---- Points and visits ------------------------------------------------------------------- */

var qrPoints = 0;
var qrPointsScored = {};

/** A press on an object the page counts (its "_MK" entry in `PEvents`). */
function qrCountPoint(name) {
    return qrScore(name + "_MK");
}

/** A point event of the page: counts when `PEvents` lists it, once a visit unless the page
 *  says `ScoreOnlyOnce` false; at the page's `MaxPoint` the score events run. True then. */
function qrScore(id) {
    var page = "Side" + qrCurrentPage;
    if (qrWords(qrReadStr(page, "PEvents", "")).indexOf(id) < 0)
        return false;
    if (qrPointsScored[id])
        return false;
    if (qrReadBool(page, "ScoreOnlyOnce", true))
        qrPointsScored[id] = true;
    qrPoints += 1;
    qrFillCounters("PDisplay", qrPoints);
    var max = qrReadNumber(page, "MaxPoint", 0);
    if (max === 0 || max !== qrPoints)
        return false;
    qrRunScoreEvents();
    return true;
}

function qrRunScoreEvents() {
    var page = "Side" + qrCurrentPage;
    qrShowAndHide(page, "OnScoreVis", "OnScoreSkjul");
    var after = function () {
        var quit = qrReadBool(page, "AfslutOnScore", false);
        qrRunTurn(page, "OnScorePage", "OnScore_2P");
        qrStartTimeline(qrReadStr(page, "StartTimelineOnScore", "0"));
        qrStopTimeline(qrReadStr(page, "StopTimelineOnScore", "0"));
        if (quit)
            setTimeout(function () { qrGo(qrClosingPageUrl()); }, 1000);
        else
            qrWords(qrReadStr("Video" + qrCurrentPage, "StartVideoOnScore", "")).forEach(qrStartVideo);
    };
    var sound = qrReadStr(page, "POSound", "");
    if (sound)
        qrPlaySound(sound, after); // the score's sound is heard before the page turns
    else
        after();
}

/** Puts a count into the objects that show it (`PDisplay` points, `PgDisplay` visits): a
 *  button's caption with every "#" replaced, a picture's own counter label. */
function qrFillCounters(flag, count) {
    qrPageObjects().forEach(function (name) {
        if (!qrReadBool(name, flag, false))
            return;
        var label = document.getElementById(name + "label");
        if (flag === "PDisplay" && label && label.tagName === "LABEL")
            label.textContent = String(count);
        var caption = document.getElementById("lb" + name);
        if (caption && qrReadBool(name, "isButton", false))
            qrSetCaption(caption, qrReadStr(name, "Caption", "#").split("#").join(String(count)));
    });
}

/** A caption as the writer breaks it: one "~" at the end goes, every other ends a line. */
function qrSetCaption(caption, text) {
    text = String(text);
    if (text.charAt(text.length - 1) === "~")
        text = text.slice(0, -1);
    while (caption.firstChild)
        caption.removeChild(caption.firstChild);
    text.split("~").forEach(function (line, index, lines) {
        if (index > 0)
            caption.appendChild(document.createElement("br"));
        caption.appendChild(document.createTextNode(index + 1 < lines.length ? line.replace(/ $/, "") : line));
    });
}

function qrSessionNumber(key) {
    try {
        var value = parseInt(sessionStorage.getItem(key) || "0", 10);
        return isNaN(value) ? 0 : value;
    } catch (e) {
        return 0;
    }
}

function qrSetSessionNumber(key, value) {
    try {
        sessionStorage.setItem(key, String(value));
    } catch (e) {
        // Without storage every page counts from nothing.
    }
}

/** The page left counts as a visit when this page lists it ("<page>_SV" in `PEvents`); the
 *  project's `PageVisitMax` visits run the visit events and the count starts again. True
 *  when the visit events turn the page. */
function qrCountPageVisit() {
    var left = qrStoredPreviousPage();
    var visits = qrSessionNumber("qrPageVisits");
    var counted = false;
    if (left && qrWords(qrReadStr("Side" + qrCurrentPage, "PEvents", "")).indexOf(left + "_SV") >= 0) {
        visits += 1;
        counted = true;
    }
    var max = qrReadNumber("Project", "PageVisitMax", 0);
    var reached = counted && max !== 0 && max === visits;
    if (reached)
        visits = 0;
    qrSetSessionNumber("qrPageVisits", visits);
    qrFillCounters("PgDisplay", visits);
    if (!reached)
        return false;
    if (qrReadBool("Project", "AfslutPageVisited", false)) {
        qrGo(qrClosingPageUrl());
        return true;
    }
    var turn = qrEventTurn("Project", "PageVisited", null);
    var other = qrOtherProjectUrl("Side" + qrCurrentPage, "PageVisited_2P");
    if (other)
        turn = function () { qrGo(other); };
    if (turn)
        turn();
    return turn !== null;
}

/* ---- Memory game ------------------------------------------------------------------------- */

var qrMemory = {cards: [], first: null, busy: false, open: false, places: {}, faces: {}};

function qrIsMemoryCard(name) {
    if (qrReadNumber(name, "MemValue", 0) === 0)
        return false;
    // A button that leads elsewhere is a button, not a card.
    var target = qrReadNumber(name, "SkiftTil", 0);
    return !(qrReadBool(name, "isButton", false) && target !== 0 && target !== 1234567 &&
             String(target) !== qrCurrentPage);
}

function qrShuffled(list) {
    var copy = list.slice();
    for (var i = copy.length - 1; i > 0; --i) {
        var j = Math.floor(Math.random() * (i + 1));
        var swap = copy[i];
        copy[i] = copy[j];
        copy[j] = swap;
    }
    return copy;
}

/** The page's button cards take each other's designed places by the page's shuffle mode:
 *  1 all, 2 A among A and B among B, 3 only A, 4 only B. */
function qrShuffleMemoryCards(mode) {
    var buttons = qrMemory.cards.filter(function (name) { return qrReadBool(name, "isButton", false); });
    var designed = function (name) { return {left: qrReadNumber(name, "left", 100), top: qrReadNumber(name, "top", 100)}; };
    var move = function (from, to) {
        var shuffled = qrShuffled(to);
        from.forEach(function (name, i) { qrMemory.places[name] = designed(shuffled[i]); });
    };
    var half = function (which) {
        return buttons.filter(function (name) { return qrReadStr(name, "MemAorB", "") === which; });
    };
    if (mode === 1)
        move(buttons, buttons);
    if (mode === 2 || mode === 3)
        move(half("A"), half("A"));
    if (mode === 2 || mode === 4)
        move(half("B"), half("B"));
}

function qrMemoryBack() {
    return qrReadStr("Side" + qrCurrentPage, "MemoryBack", "");
}

/** A button card shows its face (picture and caption) or the page's card back. */
function qrTurnMemoryCard(name, faceUp) {
    if (!qrReadBool(name, "isButton", false))
        return;
    var caption = document.getElementById("lb" + name);
    var face = qrMemory.faces[name];
    if (caption)
        caption.style.visibility = faceUp ? "" : "hidden";
    var picture = document.getElementById("img" + name);
    var source = faceUp ? face : (qrMemoryBack() ? qrDataUrl + encodeURIComponent(qrMemoryBack()) : "");
    if (source) {
        if (!picture) {
            var button = document.getElementById(name);
            picture = document.createElement("img");
            picture.id = "img" + name;
            picture.alt = "";
            button.insertBefore(picture, button.firstChild);
        }
        picture.src = source;
        picture.style.display = "";
        picture.classList.toggle("qrcardback", !faceUp);
    } else if (picture) {
        picture.style.display = "none";
    }
}

function qrPrepareMemory() {
    var page = "Side" + qrCurrentPage;
    qrMemory.cards = qrPageObjects().filter(qrIsMemoryCard);
    if (qrMemory.cards.length === 0)
        return;
    qrMemory.open = qrReadBool(page, "MemoryOpenCards", false);
    qrMemory.cards.forEach(function (name) {
        var picture = document.getElementById("img" + name);
        qrMemory.faces[name] = picture ? picture.src : "";
        if (!qrMemory.open)
            qrTurnMemoryCard(name, false);
    });
    var mode = qrReadNumber(page, "BlendMemoryCards", 1);
    if (mode >= 1 && mode <= 4)
        qrShuffleMemoryCards(mode);
}

function qrMemoryCardPressed(name) {
    if (qrMemory.cards.indexOf(name) < 0)
        return false;
    if (qrMemory.busy || qrMemory.first === name)
        return true;
    // With `MemWFSound` the pair is judged once the card's own sound has been heard.
    var soundEnded = false;
    var afterSound = null;
    qrPlaySound(qrReadStr(name, "MKSound", ""), function () {
        soundEnded = true;
        if (afterSound)
            afterSound();
    });
    qrTurnMemoryCard(name, true);
    if (qrMemory.first === null) {
        qrMemory.first = name;
        qrFrameMemoryCard(name, 1);
        return true;
    }
    var first = qrMemory.first;
    var page = "Side" + qrCurrentPage;
    qrMemory.busy = true;
    qrFrameMemoryCard(name, 2);
    var right = qrReadNumber(name, "MemValue", 0) === qrReadNumber(first, "MemValue", -1) &&
                qrReadStr(name, "MemAorB", "") !== qrReadStr(first, "MemAorB", "");
    var suffix = right ? "R" : "W";
    var waitForSounds = qrReadBool(page, "MemWFSound", false);
    var react = function () {
        qrPlaySound(qrReadStr(page, right ? "MRSound" : "MWSound", ""), null);
        qrRunTimelines(page, "Memory" + suffix);
        if (!qrReadBool(name, "isButton", false))
            qrStartTimeline((right ? "Right_" : "Wrong_") + qrCurrentPage);
        var popup = qrReadNumber("Project", "MemPopup", 0);
        var equal = qrReadNumber(name, "MemValue", 0) === qrReadNumber(first, "MemValue", -1);
        if (popup === 3 || (popup === 1 && equal) || (popup === 2 && !equal))
            qrShowMemoryPopup(first, name, function () { qrResolveMemoryPair(first, name, right); });
        else
            setTimeout(function () { qrResolveMemoryPair(first, name, right); },
                       Math.max(0, qrReadNumber(page, "MemoryDelay", 2000)));
    };
    if (waitForSounds && !soundEnded)
        afterSound = react;
    else
        react();
    return true;
}

function qrFrameMemoryCard(name, frame) {
    var element = document.getElementById(name);
    if (element)
        element.classList.add("qrchosen" + frame);
}

function qrResolveMemoryPair(first, second, right) {
    var page = "Side" + qrCurrentPage;
    [first, second].forEach(function (name) {
        var element = document.getElementById(name);
        if (element)
            element.classList.remove("qrchosen1", "qrchosen2");
    });
    qrMemory.first = null;
    qrMemory.busy = false;
    if (right) {
        qrSetShown(first, false);
        qrSetShown(second, false);
        var left = qrMemory.cards.filter(function (name) {
            var element = document.getElementById(name);
            return element && element.style.visibility !== "hidden";
        });
        if (left.length === 0)
            qrFinishMemoryGame();
        else
            qrRunTurn(page, "GoToMemoryPageMR", "GoToMemoryPageMR_2P");
        return;
    }
    qrRunTurn(page, "GoToMemoryPageMW", "GoToMemoryPageMW_2P");
    if (!qrMemory.open) {
        qrTurnMemoryCard(first, false);
        qrTurnMemoryCard(second, false);
    }
}

function qrFinishMemoryGame() {
    var page = "Side" + qrCurrentPage;
    qrMemory.busy = true; // the game is over until the page is shown again
    qrPlaySound(qrReadStr(page, "MDSound", ""), null);
    qrShowAndHide(page, "MemoryVis", "MemorySkjul");
    qrRunTurn(page, "GoToMemoryPage", "GoToMemoryPage_2P");
    qrRunTimelines(page, "Memory");
}

/** The two chosen cards large, side by side over the page, until a press closes them. */
function qrShowMemoryPopup(first, second, closed) {
    var cover = document.createElement("div");
    cover.id = "qrMemoryPopup";
    cover.className = "qrmemorypopup";
    // The pop-up takes the page's colour, as the Viewer's takes its window's.
    cover.style.backgroundColor = getComputedStyle(document.body).backgroundColor;
    [first, second].forEach(function (name, index) {
        var card = document.createElement("div");
        card.id = "qrMemoryPopup" + (index + 1);
        card.className = "zelbutton qrmemorypopupcard";
        var face = qrButtonColour(name, "Color");
        if (face)
            card.style.backgroundColor = face;
        if (qrMemory.faces[name]) {
            var picture = document.createElement("img");
            picture.src = qrMemory.faces[name];
            picture.alt = "";
            card.appendChild(picture);
        }
        var caption = document.createElement("label");
        caption.className = "button-text";
        qrSetCaption(caption, qrReadStr(name, "Caption", ""));
        caption.style.color = qrButtonColour(name, "FontColor") || "#000000";
        caption.style.fontFamily = qrFontFamily(qrReadStr(name, "FontName", "Ariel"));
        card.appendChild(caption);
        cover.appendChild(card);
    });
    cover.addEventListener("click", function () {
        if (cover.parentNode)
            cover.parentNode.removeChild(cover);
        closed();
    });
    document.body.appendChild(cover);
    qrLayoutMemoryPopup();
}

/** The pop-up's two cards side by side in the middle of the window as it is now. */
function qrLayoutMemoryPopup() {
    var w = window.innerWidth || document.documentElement.clientWidth;
    var h = window.innerHeight || document.documentElement.clientHeight;
    var side = Math.round(Math.floor(w / 2) * 0.9);
    var left1 = Math.floor((w - 2 * side) / 3);
    [1, 2].forEach(function (index) {
        var card = document.getElementById("qrMemoryPopup" + index);
        if (!card)
            return;
        card.style.left = (index === 1 ? left1 : left1 * 2 + side) + "px";
        card.style.top = Math.floor((h - side) / 2) + "px";
        card.style.width = side + "px";
        card.style.height = side + "px";
    });
}

/* ---- Speech bubbles, boxes and labels ---------------------------------------------------- */

/** A stored colour (blue, green, red from the low byte up) as "#rrggbb"; "" for system colours. */
function qrStoredColour(section, key, def) {
    var value = qrReadNumber(section, key, def);
    if (!(value >= 0 && value <= 0xFFFFFF))
        value = def;
    var hex = function (n) { return ("0" + n.toString(16)).slice(-2); };
    return "#" + hex(value & 255) + hex((value >> 8) & 255) + hex((value >> 16) & 255);
}

var qrMeasure = null;

/** The label's text broken into lines as its text box wraps them at `wrap` pixels. */
function qrLabelLines(paragraphs, font, wrap) {
    if (!qrMeasure)
        qrMeasure = document.createElement("canvas").getContext("2d");
    qrMeasure.font = font;
    var width = function (text) { return qrMeasure.measureText(text).width; };
    var lines = [];
    paragraphs.forEach(function (paragraph) {
        var words = paragraph.split(/( +)/);
        var line = "";
        words.forEach(function (word) {
            if (line !== "" && word.trim() !== "" && width(line + word) > wrap) {
                lines.push(line.replace(/ +$/, ""));
                line = "";
            }
            if (line === "" && word.trim() === "")
                return;
            line += word;
        });
        lines.push(line.replace(/ +$/, ""));
    });
    if (lines.length > 0 && lines[lines.length - 1] === "")
        lines.pop();
    var metrics = qrMeasure.measureText("Hg");
    var ascent = Math.ceil(metrics.fontBoundingBoxAscent || 0);
    var height = ascent + Math.ceil(metrics.fontBoundingBoxDescent || 0);
    return {lines: lines, widths: lines.map(function (l) { return Math.round(width(l)); }), height: height, ascent: ascent};
}

/** A picture with a text of its own is drawn as the Viewer draws it: a picture as large as
 *  its text in the label's font, stretched over the object's box; a bubble gets its tail and ellipse, a box its frame, a label its
 *  plain background; the lines stand centred as a block, or each line on its own. */
function qrStyleLabel(name) {
    var element = document.getElementById(name);
    if (!element)
        return;
    var label = element.querySelector("label");
    if (!label)
        return;
    if (!element.qrParagraphs) {
        // The writer breaks the lines with <br>; the text itself is characters only.
        var paragraphs = [""];
        label.childNodes.forEach(function (node) {
            if (node.nodeName === "BR")
                paragraphs.push("");
            else
                paragraphs[paragraphs.length - 1] += node.textContent;
        });
        element.qrParagraphs = paragraphs;
    }
    var looks = {
        bubble: qrReadBool(name, "BubbelStyle", true), box: qrReadBool(name, "BoxStyle", false),
        justText: qrReadBool(name, "JustText", false), plain: qrReadBool(name, "LabelStyle", false),
        copy: qrReadBool(name, "CopyBackgroundStyle", false)
    };
    var shape = looks.bubble ? "bubble" : looks.box ? "box" : looks.justText ? "text" : looks.plain ? "plain" :
                looks.copy ? "copy" : "none";
    var framed = !(looks.justText || looks.plain || looks.copy);
    var scale = projectScale;
    var points = Math.min(500, Math.max(1, qrReadNumber(name, "LabelFontSize", 20)));
    points = Math.round(points * scale) - (scale < 1 ? 1 : 0);
    var style = qrReadNumber(name, "LabelFontStyle", 0);
    var stored = qrReadStr(name, "LabelFontName", "ariel");
    var family = qrFontFamily(stored === "MS Sans Serif" ? "Ariel" : stored);
    var font = (style & 2 ? "italic " : "") + (style & 1 ? "bold " : "") + points + "pt " + family;
    var box = Math.round(Math.min(4000, Math.max(1, qrReadNumber(name, "BoxSizeWidth", 304))) * scale);
    var text = qrLabelLines(element.qrParagraphs, font, Math.max(1, box - 20));
    var widest = Math.max.apply(null, [0].concat(text.widths));
    var block = framed ? Math.round(widest * 1.08) : widest;
    var W = framed ? block + Math.round(Math.abs(points / 20) * 30) : widest;
    var H = framed ? Math.round((text.lines.length + 1) * text.height * 1.2) : text.lines.length * text.height;
    W = Math.min(W, 4096);
    H = Math.min(H, 4096);

    // The drawing is stretched over the object's own box, as the Viewer stretches its picture.
    var shown = element.getBoundingClientRect();
    var stretch = "scale(" + (W > 0 ? shown.width / W : 1) + "," + (H > 0 ? shown.height / H : 1) + ")";
    element.classList.add("qrlabel");
    element.style.padding = "0";
    element.style.border = "none";
    element.style.overflow = "hidden";
    var back = qrStoredColour(name, "LabelBackColor", 0xFFFFFF);
    element.style.backgroundColor = shape === "plain" ? back : "transparent";
    var canvas = element.querySelector("canvas");
    if (!canvas) {
        canvas = document.createElement("canvas");
        element.insertBefore(canvas, element.firstChild);
    }
    canvas.width = W;
    canvas.height = H;
    canvas.style.transform = stretch;
    var g = canvas.getContext("2d");
    g.clearRect(0, 0, W, H);
    g.lineWidth = Math.ceil(2 * scale);
    g.strokeStyle = "#000000";
    g.fillStyle = back;
    var left = qrReadBool(name, "BubbleLeft", true);
    if (shape === "bubble") {
        var tail = left ? [[0, H], [Math.floor(W / 10), Math.floor(H / 2)], [Math.floor(W / 6), Math.floor(H / 2)]]
                        : [[W, H], [Math.floor(9 * W / 10), Math.floor(H / 2)], [Math.floor(5 * W / 6), Math.floor(H / 2)]];
        g.beginPath();
        g.moveTo(tail[0][0], tail[0][1]);
        g.lineTo(tail[1][0], tail[1][1]);
        g.lineTo(tail[2][0], tail[2][1]);
        g.closePath();
        g.fill();
        g.stroke();
    }
    for (var i = 0; i < 4 && (shape === "bubble" || shape === "box"); ++i) {
        var l = 3 - i, t = 3 - i, r = W - i - 1, b = H - i - 1;
        g.beginPath();
        if (shape === "bubble")
            g.ellipse((l + r) / 2, (t + b) / 2, Math.max(0, (r - l) / 2), Math.max(0, (b - t) / 2), 0, 0, 2 * Math.PI);
        else
            g.rect(l, t, r - l, b - t);
        g.fill();
        g.stroke();
    }

    var centred = qrReadBool(name, "CentreretTekst", false);
    var top = framed ? Math.floor((H - text.lines.length * text.height) / 2) - 5 : 0;
    while (label.firstChild)
        label.removeChild(label.firstChild);
    label.style.font = font;
    label.style.width = W + "px";
    label.style.height = H + "px";
    label.style.transform = stretch;
    label.style.color = qrStoredColour(name, "LabelFontColor", 0);
    text.lines.forEach(function (line, index) {
        var row = document.createElement("span");
        row.className = "qrlabelline";
        row.textContent = line;
        var width = centred ? text.widths[index] : block;
        row.style.left = Math.floor((W - width) / 2) + "px";
        row.style.top = (top + index * text.height) + "px";
        row.style.lineHeight = text.height + "px";
        if (style & 4)
            row.style.textDecoration = "underline";
        label.appendChild(row);
    });
}

/* ---- Dragging and dropping ----------------------------------------------------------------- */

var qrDragMoved = {};
var qrDragging = false;

/** An object's box in the project's own units, from where the page shows it. */
function qrProjectBox(element) {
    var r = element.getBoundingClientRect();
    return {left: (r.left - projectLeft) / projectScale, top: (r.top - projectTop) / projectScale,
            width: r.width / projectScale, height: r.height / projectScale};
}

function qrCentre(box) {
    return {x: box.left + Math.trunc(box.width / 2), y: box.top + Math.trunc(box.height / 2)};
}

function qrStrictlyInside(box, point) {
    return point.x > box.left && point.x < box.left + box.width && point.y > box.top && point.y < box.top + box.height;
}

function qrMoveTo(name, left, top) {
    var kept = qrPlayState(name);
    kept.left = left;
    kept.top = top;
    qrPlaceObject(name);
}

/** The object takes a cell's place and size, its caption sized to the cell, and stays there. */
function qrFillCell(name, cell) {
    var place = qrObjectBox(cell);
    var kept = qrPlayState(name);
    kept.left = place.left;
    kept.top = place.top;
    kept.width = place.width;
    kept.height = place.height;
    kept.fontPoints = Math.round(0.7 * place.width);
    kept.cell = cell;
    qrPlaceObject(name);
}

/** Keeps the place where a dragged object was let go, in the project's units. */
function qrKeepReleasePlace(name) {
    var element = document.getElementById(name);
    if (!element)
        return;
    var box = qrProjectBox(element);
    var kept = qrPlayState(name);
    kept.left = box.left;
    kept.top = box.top;
}

function qrIsCrosswordTile(name) {
    return qrReadBool(name, "CWO", false) && qrReadNumber("Side" + qrCurrentPage, "CWStyle", 0) === 0;
}

/** The page's visible objects that the release brought the centre of the dragged one onto,
 *  which did not hold that centre at the press. */
function qrDroppedOnto(name, centreAtPress) {
    var dragged = document.getElementById(name);
    var now = qrCentre(qrProjectBox(dragged));
    return qrPageObjects().filter(function (other) {
        var element = document.getElementById(other);
        if (other === name || !element || getComputedStyle(element).visibility === "hidden")
            return false;
        var box = qrProjectBox(element);
        return qrStrictlyInside(box, now) && !qrStrictlyInside(box, centreAtPress);
    });
}

function qrGoHome(name) {
    var home = qrMemory.places[name] || {left: qrReadNumber(name, "left", 100), top: qrReadNumber(name, "top", 100)};
    qrMoveTo(name, home.left, home.top);
}

/** A drop: on one of the object's targets it stays (centred there when the project asks),
 *  its target's events run and the drop scores; over another object it goes back home. */
function qrDropObject(name, centreAtPress) {
    var onto = qrDroppedOnto(name, centreAtPress);
    if (qrIsCrosswordTile(name))
        return qrDropCrosswordTile(name, onto);
    var targets = qrWords(qrReadStr(name, "DDTargets", ""));
    var onTarget = false;
    onto.forEach(function (target) {
        if (targets.indexOf(target) < 0 || qrPageTurning)
            return;
        onTarget = true;
        if (qrReadBool("Project", "DDCenter", false)) {
            var box = qrObjectBox(name), place = qrObjectBox(target);
            qrMoveTo(name, place.left + Math.trunc((place.width - box.width) / 2),
                     place.top + Math.trunc((place.height - box.height) / 2));
        }
        if (qrReadBool("Project", "LockOnDrop", false))
            qrLockDropped(name);
        var prefix = "DD_" + target;
        qrShowAndHide(name, prefix + "_Vis", prefix + "_Skjul");
        qrPlaySound(qrReadStr(name, name + "_DD_" + target + "_Sound", ""), null);
        qrStartTimeline(qrReadStr(name, prefix + "_StartTimeline", "0"));
        qrStopTimeline(qrReadStr(name, prefix + "_StopTimeline", "0"));
        if (qrReadBool(name, prefix + "_Afslut", false)) {
            qrGo(qrClosingPageUrl());
            return;
        }
        qrWords(qrReadStr(name, prefix + "_StartVideo", "")).forEach(qrStartVideo);
        qrCallHook("user_dragdrop", [name, target]);
        if (!qrScore(name + "_" + target))
            qrRunTurn(name, prefix + "_Sideskift", prefix + "_2P");
    });
    if (onTarget || onto.length === 0)
        return;
    if (qrReadBool(name, "JumpBack", targets.length > 0))
        qrGoHome(name);
}

/** A letter on the cell of its own letter takes the cell's place and size and scores; on
 *  any other object it goes back. */
function qrDropCrosswordTile(name, onto) {
    var caption = qrReadStr(name, "Caption", "").toLowerCase();
    for (var i = 0; i < onto.length; ++i) {
        var cell = onto[i];
        if (qrReadStr(cell, "CWV", "").toLowerCase() !== caption)
            continue;
        qrFillCell(name, cell);
        if (qrReadBool("Project", "LockOnDrop", false))
            qrLockDropped(name);
        qrSetShown(cell, false);
        qrScore(name + "CWO");
        return;
    }
    if (onto.length > 0)
        qrMoveTo(name, qrReadNumber(name, "left", 100), qrReadNumber(name, "top", 100));
}

/* Click-to-place words (`CWStyle` 1): a word button and a cell chosen one after the other. */
var qrChosenCell = null;
var qrChosenWord = null;

function qrTintCell(name, tint) {
    var element = document.getElementById(name);
    if (!element)
        return;
    // A cell is a drawn picture: chosen it greys as the Viewer's turns silver, refused it flashes red.
    element.style.filter = tint === "silver" ? "brightness(0.753)" : "";
    element.style.outline = tint === "red" ? "4px solid #FF0000" : "";
}

function qrTintWord(name, tint) {
    var element = document.getElementById(name);
    if (element)
        element.style.backgroundColor = tint === "silver" ? "#C0C0C0" : "#FFFFFF";
}

/** Chooses `name` in place of `previous`, which goes back to white. */
function qrChoose(previous, name, tint) {
    if (previous)
        tint(previous, "");
    tint(name, "silver");
    return name;
}

function qrWordPlaced(name) {
    return !!(qrPlay[name] && qrPlay[name].cell);
}

function qrMatchWord(cellPressed) {
    var word = qrChosenWord, cell = qrChosenCell;
    if (qrReadStr(word, "Caption", "").toLowerCase() !== qrReadStr(cell, "CWV", "").toLowerCase()) {
        qrTintCell(cell, "red");
        setTimeout(function () { qrTintCell(cell, ""); }, 150);
        qrTintWord(word, "");
        qrChosenWord = null;
        if (cellPressed)
            qrChosenCell = null;
        return;
    }
    qrFillCell(word, cell);
    qrTintWord(word, "");
    qrTintCell(cell, "");
    qrSetShown(cell, false);
    if (qrReadBool("Project", "LockOnDrop", false))
        qrLockDropped(word);
    qrChosenWord = null;
    qrChosenCell = null;
    qrScore(word + "CWO");
}

/** A press on a cell (a shape with a word, `CWV`) or on a word button (`CWO`) of a
 *  click-to-place page chooses it; a word and a cell chosen are compared. */
function qrCrosswordPressed(name) {
    if (qrReadNumber("Side" + qrCurrentPage, "CWStyle", 0) !== 1)
        return;
    if (qrReadStr(name, "CWV", "") !== "") {
        qrChosenCell = qrChoose(qrChosenCell, name, qrTintCell);
        if (qrChosenWord)
            qrMatchWord(true);
        return;
    }
    var picture = document.getElementById("img" + name);
    if (!qrReadBool(name, "CWO", false) || !qrReadBool(name, "isButton", false) || picture || qrWordPlaced(name))
        return;
    qrChosenWord = qrChoose(qrChosenWord, name, qrTintWord);
    if (qrChosenCell)
        qrMatchWord(false);
    qrChosenCell = null;
}

/** The lock is the draggable's own state, which no redraw touches. */
function qrLockDropped(name) {
    var element = document.getElementById(name);
    if (window.jQuery && jQuery.fn.draggable && element.classList.contains("ui-draggable"))
        jQuery(element).draggable("disable");
}

/* The drag under way: its element, the page's scale when the grip on it was last measured, and
   where the pointer is. */
var qrActiveDrag = null;

/** A resize or a turned tablet during a drag scales the piece with the page: the point of the
 *  piece that the finger holds is scaled with it, and the piece stands again with that point
 *  under the finger, so that it neither jumps back to where the drag began nor lands beside the
 *  finger when it is let go. */
function qrKeepDragUnderPointer() {
    var drag = qrActiveDrag;
    if (!drag || !window.jQuery || !jQuery.fn.draggable)
        return;
    var grip = jQuery(drag.element).draggable("instance");
    if (!grip || !grip.offset || !grip.offset.click)
        return;
    var ratio = projectScale / drag.scale;
    grip.offset.click.left *= ratio;
    grip.offset.click.top *= ratio;
    drag.scale = projectScale;
    var box = drag.element.getBoundingClientRect();
    var left = parseFloat(drag.element.style.left) || 0, top = parseFloat(drag.element.style.top) || 0;
    drag.element.style.left = (left + drag.x - grip.offset.click.left - box.left) + "px";
    drag.element.style.top = (top + drag.y - grip.offset.click.top - box.top) + "px";
}

/** Objects that may be dragged follow the pointer, mouse or finger (jQuery UI with its touch
 *  bridge); the drop is judged where the object is let go. */
function qrWireDragging() {
    if (!window.jQuery || !jQuery.fn.draggable)
        return;
    qrPageObjects().forEach(function (name) {
        var element = document.getElementById(name);
        // A crossword letter is dragged only with its own `Dragable`, as in the programs: the
        // builder writes it in drag style and takes it away in match style.
        if (!element || !qrReadBool(name, "Dragable", false))
            return;
        var atPress = null;
        // Hotspots stand above the page's pictures so that their presses count; a drop target
        // among them must not keep the pieces under it out of reach, as in the Viewer a press
        // goes through a hotspot to the piece. Hotspots come first in the page, so the same
        // level puts every piece above them.
        element.style.zIndex = "1";
        jQuery(element).draggable({
            distance: 3,
            start: function (event) {
                qrDragging = true;
                atPress = qrCentre(qrProjectBox(element));
                element.style.zIndex = "5";
                qrActiveDrag = {element: element, scale: projectScale, x: event.clientX, y: event.clientY};
            },
            drag: function (event) {
                if (qrActiveDrag) {
                    qrActiveDrag.x = event.clientX;
                    qrActiveDrag.y = event.clientY;
                }
            },
            stop: function () {
                qrActiveDrag = null;
                qrDragging = false;
                element.style.zIndex = "1";
                qrDragMoved[name] = true;
                // Only the click that ends this drag is no click.
                setTimeout(function () { delete qrDragMoved[name]; }, 0);
                qrKeepReleasePlace(name);
                qrDropObject(name, atPress);
            }
        });
    });
}

/* ---- Kinds with parts of their own ------------------------------------------------------ */

/* The fonts the Viewer draws a stored font name with when the computer lacks it: the
   Liberation faces share the Windows core fonts' metrics, so a caption wraps as it did. */
var qrFontFallbacks = {
    "arial": "'Liberation Sans', sans-serif", "ariel": "'Liberation Sans', sans-serif",
    "helvetica": "'Liberation Sans', sans-serif", "ms sans serif": "'Liberation Sans', sans-serif",
    "microsoft sans serif": "'Liberation Sans', sans-serif", "ms shell dlg": "'Liberation Sans', sans-serif",
    "ms shell dlg 2": "'Liberation Sans', sans-serif", "segoe ui": "'Liberation Sans', sans-serif",
    "calibri": "'Liberation Sans', sans-serif", "arial narrow": "'Liberation Sans Narrow', sans-serif",
    "tahoma": "'DejaVu Sans', sans-serif", "verdana": "'DejaVu Sans', sans-serif",
    "comic sans ms": "'DejaVu Sans', sans-serif", "trebuchet ms": "'DejaVu Sans', sans-serif",
    "times new roman": "'Liberation Serif', serif", "times": "'Liberation Serif', serif",
    "ms serif": "'Liberation Serif', serif", "georgia": "'DejaVu Serif', serif",
    "cambria": "'Liberation Serif', serif", "courier new": "'Liberation Mono', monospace",
    "courier": "'Liberation Mono', monospace", "consolas": "'Liberation Mono', monospace",
    "lucida console": "'DejaVu Sans Mono', monospace"
};

function qrFontFamily(stored) {
    var name = String(stored).trim();
    if (name === "" || name.toLowerCase() === "ariel")
        name = "Arial";
    var fallback = qrFontFallbacks[name.toLowerCase()] || "sans-serif";
    return "'" + name.replace(/\\/g, "\\\\").replace(/'/g, "\\'") + "', " + fallback;
}

/* The script's colours are six hex digits, red first; anything else keeps the style's own. */
function qrButtonColour(name, key) {
    var hex = String(qrReadStr(name, key, "")).trim().replace(/^#/, "");
    return /^[0-9a-fA-F]{6}$/.test(hex) ? "#" + hex : "";
}

function qrStyleButton(name) {
    var element = document.getElementById(name);
    if (!element || !qrReadBool(name, "isButton", false))
        return;
    var face = qrButtonColour(name, "Color");
    if (face)
        element.style.backgroundColor = face;
    // The caption stands as the Viewer draws it: centred across, and up and down at the
    // top (TAlignV 2) or bottom (0) four pixels in, or in the middle.
    var alignV = qrReadNumber(name, "TAlignV", 1);
    element.style.display = "flex";
    element.style.flexDirection = "column";
    element.style.alignItems = "center";
    element.style.justifyContent = alignV === 2 ? "flex-start" : alignV === 0 ? "flex-end" : "center";
    element.style.padding = "4px 0";
    var caption = document.getElementById("lb" + name);
    if (caption) {
        caption.style.color = qrButtonColour(name, "FontColor") || "#000000";
        caption.style.fontFamily = qrFontFamily(qrReadStr(name, "FontName", "Ariel"));
        // Stored in points at the project's size, as the Viewer scales it with the page.
        caption.style.fontSize = (qrCaptionPoints(name) * projectScale) + "pt";
        caption.style.lineHeight = "normal";
        if (qrReadBool(name, "fsBold", false))
            caption.style.fontWeight = "bold";
        if (qrReadBool(name, "fsItalic", false))
            caption.style.fontStyle = "italic";
        var lines = [];
        if (qrReadBool(name, "fsUnderline", false))
            lines.push("underline");
        if (qrReadBool(name, "fsStrikeOut", false))
            lines.push("line-through");
        if (lines.length > 0)
            caption.style.textDecoration = lines.join(" ");
    }
    var picture = document.getElementById("img" + name);
    if (picture && !picture.getAttribute("src"))
        picture.style.display = "none";
}

/** The points label stands at its object's corner and shows with it. */
function qrPlacePointsLabels() {
    qrPageObjects().forEach(function (name) {
        var label = document.getElementById(name + "label");
        if (!label || label.tagName !== "LABEL")
            return;
        var box = qrObjectBox(name);
        label.style.position = "absolute";
        label.style.left = Math.round(projectLeft + box.left * projectScale) + "px";
        label.style.top = Math.round(projectTop + box.top * projectScale) + "px";
        label.style.zIndex = "2";
    });
}

function qrShowPointsLabels() {
    qrPageObjects().forEach(function (name) {
        var label = document.getElementById(name + "label");
        if (label && label.tagName === "LABEL")
            label.style.visibility = qrReadBool(name, "VisObjekt", true) ? "visible" : "hidden";
    });
}

/** The page's text-entry field has its erase button at its right edge. */
function qrPlaceEraseText() {
    var erase = document.getElementById("eraseText");
    var field = document.querySelector("textarea[name=textTarget]");
    if (!erase || !field)
        return;
    var name = field.id;
    var side = Math.min(40, qrReadNumber(name, "height", 100));
    qrPlace(erase, qrReadNumber(name, "left", 100) + qrReadNumber(name, "width", 100), qrReadNumber(name, "top", 100), side, side);
    // The button belongs to the field: nothing placed beside it may cover it.
    erase.style.zIndex = "2";
}

function qrWireEraseText() {
    var erase = document.getElementById("eraseText");
    var field = document.querySelector("textarea[name=textTarget]");
    if (!erase || !field)
        return;
    // As the Viewer's answer panel: the page shows it by the field's `ShowDeleteTextButton`
    // (a spelling page's too); the pointer coming onto a field whose answer is taken word by
    // word puts it away, as the Viewer's panel goes when the mouse enters such a field.
    var name = field.id;
    var shown = qrReadBool(name, "ShowDeleteTextButton", true);
    erase.style.visibility = shown ? field.style.visibility : "hidden";
    erase.style.cursor = "pointer";
    erase.addEventListener("click", eraseText);
    field.addEventListener("mouseenter", function () {
        if (qrReadStr(name, "RightText", "xyzv").toLowerCase() !== "xyzv" && qrReadBool(name, "AcceptOR", false))
            erase.style.visibility = "hidden";
    });
}

/* A stored Windows colour (red in the low byte) as "#rrggbb"; a system colour (below 0) or no
   number gives `def`. */
function qrWindowsColour(section, key, def) {
    var value = qrReadNumber(section, key, NaN);
    if (!(value >= 0))
        return def;
    var hex = function (byte) { return ("0" + (byte & 255).toString(16)).slice(-2); };
    return "#" + hex(value) + hex(value >> 8) + hex(value >> 16);
}

/** The page's text-entry field looks as the Viewer shows the answer field: its base font
 *  (`stFontName`, `stFontSize` in points scaled with the page, `stFontColor`, the style bits of
 *  `stFontStyle`), an older `FontName`/`FontSize`/`FontColor`/`FontStyle` over it, its colour,
 *  its alignment when it has a right answer, a frame by `ReceiverAddFrame` and a scroll bar
 *  only by `ScrollBar`. Called again on every resize, as the size follows the page. */
function qrStyleAnswerField() {
    var field = qrTextTarget();
    if (!field)
        return;
    var name = field.id;
    var has = function (key) { return qrReadStr(name, key, undefined) !== undefined; };
    var points = has("FontSize") ? qrReadNumber(name, "FontSize", 20) : qrReadNumber(name, "stFontSize", 20);
    var fontName = has("FontName") ? qrReadStr(name, "FontName", "Ariel") : qrReadStr(name, "stFontName", "ariel");
    var style = has("FontStyle") ? qrReadNumber(name, "FontStyle", 0) : qrReadNumber(name, "stFontStyle", 0);
    // The settings script writes `FontColor` as six hex digits and `stFontColor` as stored.
    var colour = has("FontColor") ? (qrButtonColour(name, "FontColor") || "#000000") : qrWindowsColour(name, "stFontColor", "#000000");
    field.style.fontFamily = qrFontFamily(fontName);
    field.style.fontSize = (points * projectScale) + "pt";
    field.style.lineHeight = "normal";
    field.style.color = colour;
    field.style.fontWeight = style & 1 ? "bold" : "normal";
    field.style.fontStyle = style & 2 ? "italic" : "normal";
    var lines = [];
    if (style & 4)
        lines.push("underline");
    if (style & 8)
        lines.push("line-through");
    field.style.textDecoration = lines.length > 0 ? lines.join(" ") : "none";
    field.style.backgroundColor = qrButtonColour(name, "Color") || "#ffffff";
    // The Viewer aligns the answer only in a field that has a right answer.
    var alignment = qrReadStr(name, "stAlignment", "taLeft");
    var aligned = {taCenter: "center", taRightJustify: "right", taLeftJustify: "left"};
    field.style.textAlign = qrReadStr(name, "RightText", "xyzv") !== "xyzv" && aligned[alignment] ? aligned[alignment] : "left";
    // The Viewer frames its text box with the grey of its window style's shadow.
    field.style.border = qrReadBool(name, "ReceiverAddFrame", true) ? "1px solid #9f9f9f" : "none";
    field.style.boxSizing = "border-box";
    // The Viewer's text box keeps its text four pixels in from its edges.
    field.style.padding = "4px";
    field.style.resize = "none";
    field.style.overflowX = "hidden";
    field.style.overflowY = qrReadBool(name, "ScrollBar", true) ? "auto" : "hidden";
}

/* Letters, digits and the Danish letters count in an answer; case, blanks and marks do not. */
function qrAnswerText(text) {
    return String(text).toLowerCase().replace(/[^0-9a-z\u00e5\u00e6\u00f8]/g, "");
}

/** The text-entry field with a right answer judges what is typed: a right text at once
 *  unless the field waits for its OK (the Enter key here), a wrong one only on OK. */
function qrCheckAnswer(field, onOk) {
    var name = field.id;
    var right = qrReadStr(name, "RightText", "xyzv");
    if (right === "xyzv" || qrAnswerChecked)
        return;
    if (qrAnswerText(field.value) !== qrAnswerText(right)) {
        if (!onOk && qrReadBool(name, "ExecuteOnlyWrongOnOkButton", true))
            return;
        field.value = "";
        qrShowAndHide(name, "ErrorVis", "ErrorSkjul");
        qrRunTimelines(name, "Error");
        qrRunTurn(name, "GoToWrongTextPage", "GoToWrongTextPage_2P");
        return;
    }
    if (!onOk && qrReadBool(name, "ExecuteOnlyRightOnOkButton", true))
        return;
    qrAnswerChecked = true;
    qrShowAndHide(name, "SuccesVis", "SuccesSkjul");
    qrRunTimelines(name, "Succes");
    if (!qrScore(name + "_RT"))
        qrRunTurn(name, "GoToRigthTextPage", "GoToRigthTextPage_2P");
}

var qrAnswerChecked = false;

function qrWireAnswerField() {
    var field = document.querySelector("textarea[name=textTarget]");
    if (!field)
        return;
    field.addEventListener("input", function () {
        qrAnswerChecked = false;
        qrCheckAnswer(field, false);
    });
    field.addEventListener("keydown", function (event) {
        if (event.key === "Enter") {
            event.preventDefault();
            qrCheckAnswer(field, true);
        }
    });
}

function eraseText() {
    var field = qrTextTarget();
    if (field) {
        field.value = "";
        field.focus();
    }
}

/* ---- Letters and words sent into the page's text field ------------------------------------ */

function qrTextTarget() {
    return document.querySelector("textarea[name=textTarget]");
}

/* Wrong letters or words sent in a row; the second marks the one expected. */
var qrWrongSends = 0;

/** The part of a word-by-word answer the next sent word must match: the right answer less what
 *  the field holds, cut to the sent word's length (one more for the joining blank). */
function qrExpectedPiece(right, text, sent, addSpace) {
    var rest = right.trim().slice(text.length);
    var piece = rest.slice(0, sent.length + (addSpace && text !== "" ? 1 : 0));
    return addSpace ? piece.replace(/^\s+/, "") : piece;
}

/** The next letter of the answer after one letter was sent, else its next whole word. */
function qrNextAnswerPiece(right, text, sent) {
    var word = right.trim().slice(text.length).replace(/^\s+/, "").split(/\s/)[0] || "";
    return sent.length === 1 ? word.slice(0, 1) : word;
}

/** A letter key's caption in the case the swap key chose (capitals until it is pressed). */
function qrKeysUpper() {
    try {
        return sessionStorage.getItem("qrKeyCase") !== "lower";
    } catch (e) {
        return qrKeysUpperHere;
    }
}

var qrKeysUpperHere = true;

function qrShownCaption(name) {
    var caption = qrReadStr(name, "Caption", "");
    if (qrReadBool(name, "AKey", false))
        caption = qrKeysUpper() ? caption.toUpperCase() : caption.toLowerCase();
    return caption;
}

function qrShowKeyCaptions() {
    qrPageObjects().forEach(function (name) {
        var caption = document.getElementById("lb" + name);
        if (caption && qrReadBool(name, "AKey", false) && qrReadBool(name, "isButton", false))
            qrSetCaption(caption, qrShownCaption(name));
    });
}

/** "key:swap": every letter key turns to the other case, for the rest of the play. */
function qrSwapKeyCase(name) {
    if (qrReadStr(name, "KB_Button", "") !== "key:swap")
        return;
    var upper = !qrKeysUpper();
    qrKeysUpperHere = upper;
    try {
        sessionStorage.setItem("qrKeyCase", upper ? "upper" : "lower");
    } catch (e) {
        // Without storage the case holds for this page.
    }
    qrShowKeyCaptions();
}

/** A button that sends its caption (`SendText`) puts it into the page's text field. A field
 *  that takes the answer word by word (`AcceptOR`) refuses any but the expected piece; the
 *  second refusal in a row marks the key that sends it. */
function qrSendText(name) {
    var field = qrTextTarget();
    if (!field || field.id === name || !qrReadBool(name, "isButton", false) || !qrReadBool(name, "SendText", false))
        return;
    var word = qrShownCaption(name).split("~").join("");
    if (word === "")
        word = " ";
    if (qrReadBool(name, "ClearText", false))
        field.value = "";
    var to = field.id;
    var right = qrReadStr(to, "RightText", "xyzv");
    var addSpace = qrReadBool(to, "AddSpace", true);
    var text = field.value;
    var expected = "";
    if (qrReadBool(to, "AcceptOR", false)) {
        expected = qrExpectedPiece(right, text, word, addSpace);
        if (word.toLowerCase() !== expected.toLowerCase()) {
            qrWrongSends += 1;
            if (qrWrongSends >= 2) {
                qrWrongSends = 0;
                qrMarkKey(qrNextAnswerPiece(right, text, word));
            }
            return;
        }
    }
    if (word.length === 1)
        word = word.toLowerCase() === expected.toLowerCase() ? word.toLowerCase() : word.toUpperCase();
    qrWrongSends = 0;
    qrUnmarkKeys();
    var gap = addSpace && text !== "" ? " " : "";
    field.value = qrReadBool(to, "InsertFirst", false) ? word + gap + text : text + gap + word;
    qrAnswerChecked = false;
    qrCheckAnswer(field, false);
}

/** The hint: the key sending `expected` grows by 14 around its middle, red on yellow with a
 *  larger caption, in front of the others; every other key has its own look. */
function qrMarkKey(expected) {
    qrUnmarkKeys();
    qrPageObjects().forEach(function (name) {
        var element = document.getElementById(name);
        var word = qrShownCaption(name).split("~").join("") || " ";
        if (!element || !qrReadBool(name, "isButton", false) || !qrReadBool(name, "SendText", false) ||
            word.toLowerCase() !== String(expected).toLowerCase())
            return;
        element.style.backgroundColor = "#FFFF00";
        element.style.zIndex = "4";
        element.classList.add("qrmarkedkey");
        qrPlaceObject(name);
        var caption = document.getElementById("lb" + name);
        if (caption)
            caption.style.color = "#FF0000";
    });
}

function qrUnmarkKeys() {
    Array.prototype.slice.call(document.querySelectorAll(".qrmarkedkey")).forEach(function (element) {
        element.classList.remove("qrmarkedkey");
        element.style.backgroundColor = "";
        element.style.zIndex = "";
        qrPlaceObject(element.id);
        qrStyleButton(element.id);
    });
}

/** The page's shuffle set (`BLObjects`) trades places when the page opens, unless the
 *  project has shuffling off. As in the programs, count + 1 rounds each move an entry other
 *  than the last to the end, so two names always swap and no draw leaves every name where
 *  it was designed. */
function qrShuffleBlendObjects() {
    if (!qrReadBool("Project", "DoBlend", true))
        return;
    var onPage = qrPageObjects();
    var names = qrWords(qrReadStr("Side" + qrCurrentPage, "BLObjects", "")).filter(function (name) {
        return onPage.indexOf(name) >= 0 && document.getElementById(name);
    });
    if (names.length < 2)
        return;
    var order = names.slice();
    for (var round = 0; round < names.length + 1; ++round) {
        var index = Math.min(names.length - 2, Math.floor(Math.random() * (names.length - 1)));
        order.push(order.splice(index, 1)[0]);
    }
    names.forEach(function (name, index) {
        qrMemory.places[name] = {left: qrReadNumber(order[index], "left", 100), top: qrReadNumber(order[index], "top", 100)};
    });
}

/* ---- Line reader ------------------------------------------------------------------------ */

var qrSldLines = [];
var qrSldIndex = 0;
var qrSldSeconds = 1;
var qrSldTimer = null;
var qrSldAudio = null;

/** The object whose text the line reader reads. */
function qrSldObject() {
    var found = "";
    qrPageObjects().forEach(function (name) {
        if (!found && qrReadBool(name, "SLD", false))
            found = name;
    });
    return found;
}

function qrSldShowLine(withSound) {
    var label = document.getElementById("sldlabel");
    if (label)
        label.textContent = qrSldLines.length > 0 ? qrSldLines[qrSldIndex] : "";
    if (!withSound)
        return;
    if (qrSldAudio)
        qrSldAudio.pause();
    qrSldAudio = null;
    var sound = qrReadStr("Side" + qrCurrentPage, "SLDSound" + qrSldIndex, "");
    if (sound)
        qrSldAudio = qrPlaySound(sound, null);
}

function qrPlaceLineReader() {
    var container = document.getElementById("sldcontainer");
    var name = qrSldObject();
    if (!container || !name)
        return;
    qrPlace(container, qrReadNumber(name, "left", 100), qrReadNumber(name, "top", 100),
            qrReadNumber(name, "width", 100), qrReadNumber(name, "height", 100));
    container.style.height = "auto";
    container.style.zIndex = "3";
}

function loadSLineD(mode) {
    if (mode === "setspeed") {
        var select = document.getElementById("sldSpeed");
        var seconds = select ? Number(select.value) : 1;
        qrSldSeconds = seconds > 0 ? seconds : 1;
        if (qrSldTimer)
            sldPlayClick();
        return;
    }
    var container = document.getElementById("sldcontainer");
    if (!container || !qrSldObject())
        return;
    var text = qrReadStr("Side" + qrCurrentPage, "SLDtext", "");
    qrSldLines = text ? text.split("*") : [];
    qrSldIndex = 0;
    container.style.visibility = "visible";
    ["lbSldspeed", "sldSpeed"].forEach(function (id) {
        var element = document.getElementById(id);
        if (element)
            element.style.visibility = "hidden";
    });
    qrSldShowLine(false);
}

function sldNextClick() {
    if (qrSldIndex + 1 < qrSldLines.length) {
        qrSldIndex += 1;
        qrSldShowLine(true);
    } else if (qrSldTimer) {
        sldPauseClick();
    }
}

function sldBackClick() {
    if (qrSldIndex > 0) {
        qrSldIndex -= 1;
        qrSldShowLine(true);
    }
}

function qrSldPlayButtons(playing) {
    var play = document.getElementById("sldPlay");
    var pause = document.getElementById("sldPause");
    if (play)
        play.style.visibility = playing ? "hidden" : "visible";
    if (pause)
        pause.style.visibility = playing ? "visible" : "hidden";
}

function sldPlayClick() {
    if (qrSldTimer)
        clearInterval(qrSldTimer);
    qrSldTimer = setInterval(sldNextClick, qrSldSeconds * 1000);
    qrSldPlayButtons(true);
}

function sldPauseClick() {
    if (qrSldTimer)
        clearInterval(qrSldTimer);
    qrSldTimer = null;
    qrSldPlayButtons(false);
}

/** The settings button shows and hides the speed and the play button. */
function sldSettingsClick() {
    var select = document.getElementById("sldSpeed");
    var shown = select && select.style.visibility !== "visible";
    ["lbSldspeed", "sldSpeed"].forEach(function (id) {
        var element = document.getElementById(id);
        if (element)
            element.style.visibility = shown ? "visible" : "hidden";
    });
    if (shown)
        qrSldPlayButtons(qrSldTimer !== null);
}

/** The pointer entering or leaving an object runs its mouse-in or mouse-out events. */
function qrPointerCrossed(name, keys) {
    if (qrDragging)
        return;
    var sound = qrReadStr(name, keys.sound, "");
    if (sound)
        qrPlaySound(sound, null);
    qrRunShowHide(name, keys.trigger);
    qrRunTimelines(name, keys.trigger);
    if (!qrScore(name + keys.point))
        qrRunTurn(name, keys.page, keys.otherProject);
    qrCallHook(keys.hook, [name]);
}

function qrWireObject(name) {
    var element = document.getElementById(name);
    if (!element)
        return;
    if (qrReadBool(name, "WSCursor", false))
        element.style.cursor = "pointer";
    element.addEventListener("click", function () { qrObjectPressed(name); });
    element.addEventListener("mouseenter", function () {
        qrPointerCrossed(name, {trigger: "MusInd", sound: "MISound", point: "_MI", page: "MusIndSkiftTil",
                                otherProject: "MusInd_2P", hook: "user_onenter"});
    });
    element.addEventListener("mouseleave", function () {
        qrPointerCrossed(name, {trigger: "MusUd", sound: "MUSound", point: "_MU", page: "MusUdSkiftTil",
                                otherProject: "MusUd_2P", hook: "user_onleave"});
    });
}

function qrShowObjects() {
    qrPageObjects().forEach(function (name) {
        qrSetShown(name, qrReadBool(name, "VisObjekt", true));
    });
    qrShowPointsLabels();
}

function qrWireArrows() {
    var section = "Side" + qrCurrentPage;
    var arrows = {left: qrReadBool(section, "WebShowLeft", false), right: qrReadBool(section, "WebShowRight", false)};
    ["left", "right"].forEach(function (id) {
        var arrow = document.getElementById(id);
        if (!arrow)
            return;
        // Only an arrow the page shows turns it.
        var shown = arrows[id] && qrPageNumbers.length > 0;
        arrow.style.visibility = shown ? "visible" : "hidden";
        if (shown) {
            // The tip names the page the arrow turns to.
            var target = qrNeighbourPage(id === "right" ? 1 : -1);
            if (target)
                arrow.title = qrReadStr("Side" + target, "Name", "");
            arrow.style.cursor = "pointer";
            arrow.addEventListener("click", id === "right" ? qrNextPage : qrPreviousPage);
        }
    });
    var speaker = document.getElementById("speaker");
    if (speaker && qrReadStr(section, "SVSound", ""))
        speaker.style.visibility = "visible";
}

/** What a shown page does: its lists of objects to show and hide, its timelines and its
 *  page change once its sound has been heard. */
function qrRunPageShown() {
    var page = "Side" + qrCurrentPage;
    qrShowAndHide(page, "SideVisVis", "SideVisSkjul");
    qrRunTimelines(page, "SideVis");
    var turn = qrEventTurn(page, "SideVisSkiftTil", "SideVis_2P");
    qrPlayPageSound(turn);
}

function pageOnLoad() {
    qrFindCurrentPage();
    qrLayout();
    qrPrepareMemory();
    qrShuffleBlendObjects();
    qrPlaceObjects();
    qrPlaceArrows();
    qrPlaceObjectParts();
    qrPageObjects().forEach(qrWireObject);
    qrPageObjects().forEach(qrStyleButton);
    qrShowKeyCaptions();
    qrShowObjects();
    qrWireEraseText();
    qrWireAnswerField();
    loadSLineD("load");
    qrWireArrows();
    qrWireDragging();
    qrFillCounters("PDisplay", 0);
    if (qrCountPageVisit())
        return;
    qrRunPageShown();
    qrCallHook("user_onload", []);
}

function onResize() {
    if (!qrCurrentPage && qrPageNumbers.length === 0)
        return;
    qrLayout();
    qrPlaceObjects();
    qrKeepDragUnderPointer();
    qrPlaceArrows();
    qrPlaceObjectParts();
    qrLayoutEndPanel();
    qrLayoutMemoryPopup();
}

function qrPlaceObjectParts() {
    qrStyleAnswerField();
    qrPlacePointsLabels();
    qrPlaceEraseText();
    qrPlaceLineReader();
}

// A page shown again from the browser's cache may turn again.
window.addEventListener("pageshow", function () { qrPageTurning = false; });
