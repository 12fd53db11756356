#!/usr/bin/env python3
"""The layer check must catch an include that points up or across, between the libraries and
inside a library along its folder order, and every relative "../" spelling; it must pass one
that points down, and pass the tree as it stands.

The check runs inside this one process, once per case, on a fresh small tree: starting the
interpreter for each of some forty cases made the run take minutes on a loaded machine.

Usage: include_layers_test.py SOURCE_DIR
"""
import contextlib
import importlib.machinery
import importlib.util
import io
import os
import shutil
import sys
import tempfile

SOURCE = os.path.realpath(sys.argv[1])
CHECK = os.path.join(SOURCE, "scripts", "check-include-layers")

loader = importlib.machinery.SourceFileLoader("check_include_layers", CHECK)
spec = importlib.util.spec_from_loader(loader.name, loader)
layers = importlib.util.module_from_spec(spec)
loader.exec_module(layers)

LIBRARIES = ("platform", "core", "controls", "media", "editor", "viewer", "installer", "webview")
CORE_README = ("# src/core\n\n## Folder order\n\nLowest first; a folder may include only itself and the "
               "folders before it:\n`.` < `base` < `play`\n\n## Notes\n\n`play` stands last.\n")

tree = tempfile.mkdtemp()
failures = 0
options = []


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def place(name):
    """Files outside src/ are named from the tree's root (tests/..., apps/...)."""
    if name.startswith(("tests/", "apps/")):
        return os.path.join(tree, name)
    return os.path.join(tree, "src", name)


def fresh_tree():
    """A header in every library, core with the folders `.`, base and play in that order, the
    editor with a subfolder and no order."""
    for top in ("src", "tests", "apps"):
        shutil.rmtree(os.path.join(tree, top), ignore_errors=True)
    for folder in ("core/play", "core/base", "editor/events"):
        os.makedirs(os.path.join(tree, "src", folder))
    for folder in ("tests/core", "tests/editor", "tests/support", "apps/quorelle"):
        os.makedirs(os.path.join(tree, folder))
    for lib in LIBRARIES:
        write(os.path.join(tree, "src", lib, lib + ".h"), "#pragma once\n")
    write(os.path.join(tree, "src/core/play/rules.h"), "#pragma once\n")
    write(os.path.join(tree, "src/core/base/status.h"), "#pragma once\n")
    write(os.path.join(tree, "tests/editor/fixture.h"), "#pragma once\n")
    write(os.path.join(tree, "src/core/README.md"), CORE_README)


def run_check(args):
    """The check's exit code and what it printed, as its command line would give them."""
    out = io.StringIO()
    saved = sys.argv
    sys.argv = [CHECK] + args
    try:
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            try:
                rc = layers.main()
            except SystemExit as end:
                rc = end.code if isinstance(end.code, int) else 2
    finally:
        sys.argv = saved
    return rc, out.getvalue()


def expect(name, want_rc, want_text):
    """The check on the small tree as it stands."""
    global failures
    rc, out = run_check(options + [tree])
    if rc != want_rc or want_text not in out:
        print("FAILED: %s: exit %s (wanted %d), said: %s" % (name, rc, want_rc, out))
        failures += 1
    else:
        print("ok: %s" % name)


def case(name, want_rc, want_text, file, include, *extra):
    """FILE includes INCLUDE in a fresh tree with the extra headers."""
    fresh_tree()
    for header in extra:
        write(place(header), "#pragma once\n")
    write(place(file), '#include "%s"\n#include <QString>\n' % include)
    expect(name, want_rc, want_text)


def sorted_case(name, want_rc, want_text, file, *lines):
    fresh_tree()
    write(place(file), "".join(line + "\n" for line in lines))
    expect(name, want_rc, want_text)


try:
    # Between the libraries.
    case("core including the Viewer", 1, "src/core/x.cpp:1: core includes viewer/viewer.h of viewer",
         "core/x.cpp", "viewer/viewer.h")
    case("platform including core", 1, "which platform may not use", "platform/x.cpp", "core/core.h")
    case("media including the editor", 1, "of editor", "media/x.h", "editor/editor.h")
    case("the editor including the Viewer", 1, "of viewer", "editor/events/x.cpp", "viewer/viewer.h")
    case("the Viewer including the editor", 1, "of editor", "viewer/x.cpp", "editor/editor.h")
    case("the installer including media", 1, "of media", "installer/x.cpp", "media/media.h")
    case("the Viewer including core", 0, "points down", "viewer/x.cpp", "core/play/rules.h")
    case("the editor including media", 0, "points down", "editor/events/x.cpp", "media/media.h")
    case("a sibling in the same folder", 0, "points down", "core/play/x.cpp", "rules.h")
    case("a header of no library", 0, "points down", "core/x.cpp", "QtCore/QString")

    # Inside a library, along its folder order.
    case("a folder including a later folder", 1,
         "src/core/base/x.cpp:1: core/base includes core/play/rules.h of core/play, which core/base may not include",
         "core/base/x.cpp", "core/play/rules.h")
    case("the top folder including a subfolder", 1, "core/. includes core/base/status.h of core/base",
         "core/x.cpp", "core/base/status.h")
    case("a folder including an earlier folder", 0, "points down", "core/play/x.cpp", "core/base/status.h")
    case("a subfolder including the top folder", 0, "points down", "core/base/x.cpp", "core/core.h")
    case("a folder the order leaves out", 1, "src/core/README.md: the folder order leaves out core/access/gaze",
         "core/access/gaze/x.cpp", "QtCore/QString")
    case("an include into a folder the order leaves out", 1,
         "src/core/play/x.cpp:1: core/play includes core/access/gaze/gaze.h of core/access/gaze, a folder the "
         "folder order of core does not name",
         "core/play/x.cpp", "core/access/gaze/gaze.h", "core/access/gaze/gaze.h")
    fresh_tree()
    os.remove(os.path.join(tree, "src/core/play/rules.h"))
    expect("an order naming a folder without code", 1,
           "src/core/README.md: the folder order names core/play, which holds no .h or .cpp")
    case("a library with subfolders and no order, by default", 0, "no folder order yet: editor",
         "editor/events/x.cpp", "editor/editor.h")
    options = ["--every-library"]
    case("a library with subfolders and no order, every library asked", 1, "src/editor/README.md: no folder order",
         "editor/events/x.cpp", "editor/editor.h")
    options = ["--library", "editor"]
    case("a library asked by name without an order", 1, "src/editor/README.md: no folder order",
         "editor/events/x.cpp", "QtCore/QString")
    case("the folders of a library not asked are not checked", 0, "points down", "core/x.cpp", "core/base/status.h")
    options = []

    # Relative spellings, wherever they land.
    case("a relative include inside a library", 1, "src/core/play/x.cpp:1: includes ../base/status.h by a relative path",
         "core/play/x.cpp", "../base/status.h")
    case("a relative include into another library", 1, "by a relative path", "core/play/x.cpp",
         "../../controls/controls.h")
    case("a relative include in a test", 1, "tests/editor/events/x_test.cpp:1: includes ../fixture.h by a relative path",
         "tests/editor/events/x_test.cpp", "../fixture.h")

    # Include lists stay sorted: a source's own header first, then quoted before angled, each
    # in byte order.
    sorted_case("a sorted include list", 0, "points down", "core/play/rules.cpp",
                '#include "core/play/rules.h"', '#include "core/base/status.h"', "#include <QString>",
                "#include <QWidget>")
    sorted_case("an include list out of order", 1, "src/core/play/x.cpp:2: the include list is not sorted",
                "core/play/x.cpp", "", '#include "core/play/rules.h"', '#include "core/base/status.h"')
    sorted_case("an angled include before a quoted one", 1, "the include list is not sorted", "core/play/x.cpp",
                "#include <QString>", '#include "core/base/status.h"')
    sorted_case("lists apart from each other are sorted each alone", 0, "points down", "core/play/x.cpp",
                '#include "core/play/rules.h"', "", '#include "core/base/status.h"')

    # Tests and programs: the library layers only.
    case("a test of core including controls", 1, "tests/core/x_test.cpp:1: core includes controls/controls.h of controls",
         "tests/core/x_test.cpp", "controls/controls.h")
    case("a test including a test header from tests/", 0, "points down", "tests/editor/events/x_test.cpp",
         "editor/fixture.h")
    case("a test of the editor including the Viewer", 0, "points down", "tests/editor/x_test.cpp", "viewer/viewer.h")
    case("a test of core including a later folder of core", 0, "points down", "tests/core/base/x_test.cpp",
         "core/play/rules.h")
    case("a program including the editor", 0, "points down", "apps/quorelle/main.cpp", "editor/editor.h")

    # The tree as it stands; every library keeps a folder order (a README that loses its
    # section would otherwise let its folders go unchecked).
    rc, out = run_check(["--every-library", SOURCE])
    if rc != 0:
        print("FAILED: the tree has includes against the layers:")
        print(out)
        failures += 1
    else:
        print("ok: the tree")

    # The editor's folders along its order, on a copy of the tree as it stands: the order keeps
    # each subsystem's folders together (a subfolder ranked among other subsystems would be an
    # exception the map does not show), and an include planted upward in it fails.
    order = layers.read_folder_order(os.path.join(SOURCE, "src", "editor", "README.md")) or []
    seen = []
    apart = []
    for folder in order:
        top = folder.split("/")[0]
        if seen and top != seen[-1] and top in seen:
            apart.append(folder)
        seen.append(top)
    if not order or apart:
        print("FAILED: the editor's order keeps each subsystem together; apart from their own: %s (order: %s)"
              % (" ".join(apart), " < ".join(order)))
        failures += 1
    else:
        print("ok: the editor's order keeps each subsystem together")

    def copy_source_tree():
        for top in ("src", "tests", "apps"):
            shutil.rmtree(os.path.join(tree, top), ignore_errors=True)
        shutil.copytree(os.path.join(SOURCE, "src"), os.path.join(tree, "src"))

    copy_source_tree()
    options = ["--library", "editor"]
    expect("the editor's folders as they stand", 0, "points down")
    for name, want_text, file, include in (
            ("the objects' undo store including the tool window",
             "editor/objects/undo includes editor/tools/tools_window.h of editor/tools",
             "editor/objects/undo/planted.cpp", "editor/tools/tools_window.h"),
            ("common including the undo store", "editor/common includes editor/objects/undo/undo_store.h",
             "editor/common/planted.cpp", "editor/objects/undo/undo_store.h"),
            ("project including the tool window", "editor/project includes editor/tools/tools_window.h",
             "editor/project/planted.cpp", "editor/tools/tools_window.h")):
        write(place(file), '#include "%s"\n' % include)
        expect(name, 1, want_text)
        os.remove(place(file))
    options = []
finally:
    shutil.rmtree(tree, ignore_errors=True)

sys.exit(1 if failures else 0)
