#!/usr/bin/env python3
"""Checks of the Linux desktop installation.

    check_install.py layout BUILD_FOLDER     cmake --install into a fresh prefix: the files are in
                                             place and the installed programs use the installed
                                             resources
    check_install.py desktop DESKTOP_FILE    desktop-file-validate
    check_install.py metainfo METAINFO_FILE  appstreamcli validate
    check_install.py mime MIME_PACKAGE       update-mime-database accepts it; *.kovela maps to
                                             the project type
    check_install.py man MAN_PAGE...         groff reads each page without a warning

Exits 77 (skipped) when the tool a check needs is missing.
"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIP = 77
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def tool(name, package):
    path = shutil.which(name)
    if not path:
        print(f"{name} is missing (Debian package {package}): skipped")
    return path


def run(*args, **kwargs):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True, timeout=300, **kwargs)
    print(f"$ {' '.join(map(str, args))} -> {result.returncode}")
    if result.stdout.strip():
        print(result.stdout.rstrip())
    if result.stderr.strip():
        print(result.stderr.rstrip())
    return result


def check_layout(build):
    failures = []
    with tempfile.TemporaryDirectory(prefix="kovela-install-") as temp:
        prefix = Path(temp) / "prefix"
        if run("cmake", "--install", build, "--prefix", prefix).returncode != 0:
            return 1
        share = prefix / "share"
        expected = [
            prefix / "bin" / "kovela",
            prefix / "bin" / "kovela-cli",
            share / "kovela" / "KovelaResources" / "catalog.json",
            share / "kovela" / "KovelaResources" / "version.json",
            share / "kovela" / "CHANGELOG.md",
            share / "applications" / "kovela.desktop",
            share / "mime" / "packages" / "kovela.xml",
            share / "metainfo" / "org.kovela.Kovela.metainfo.xml",
            share / "man" / "man1" / "kovela.1",
            share / "man" / "man1" / "kovela-cli.1",
            share / "icons" / "hicolor" / "scalable" / "apps" / "kovela.svg",
        ] + [share / "icons" / "hicolor" / f"{n}x{n}" / "apps" / "kovela.png" for n in ICON_SIZES]
        for path in expected:
            if not path.is_file() or path.stat().st_size == 0:
                failures.append(f"missing or empty: {path.relative_to(prefix)}")
        for n in ICON_SIZES:
            png = share / "icons" / "hicolor" / f"{n}x{n}" / "apps" / "kovela.png"
            if png.is_file():
                head = png.read_bytes()[:24]
                size = (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
                if not head.startswith(b"\x89PNG") or size != (n, n):
                    failures.append(f"{png.name} in {n}x{n} is {size}")
        # The installed programs take the installed resources: the version they write into a
        # project folder's manifest comes from the installed version.json, marked here.
        version = share / "kovela" / "KovelaResources" / "version.json"
        if version.is_file():
            data = json.loads(version.read_text(encoding="utf-8"))
            data["version"] = "installed-layout"
            version.write_text(json.dumps(data), encoding="utf-8")
            resources = Path(__file__).resolve().parents[2] / "resources" / "KovelaResources"
            state = json.loads((resources / "native-templates.json").read_text(encoding="utf-8"))[0]["state"]
            project = Path(temp) / "project.json"
            project.write_text(json.dumps(state), encoding="utf-8")
            cli = prefix / "bin" / "kovela-cli"
            if run(cli, "validate", project).returncode != 0:
                failures.append("installed kovela-cli validate failed")
            merged = Path(temp) / "merged.kovela"
            if run(cli, "merge", project, project, "-o", merged).returncode != 0:
                failures.append("installed kovela-cli merge failed")
            else:
                manifest = json.loads((merged / "manifest.json").read_text(encoding="utf-8"))
                if manifest.get("appVersion") != "installed-layout":
                    failures.append(f"installed kovela-cli used other resources: {manifest}")
    return report(failures)


def check_desktop(path):
    validate = tool("desktop-file-validate", "desktop-file-utils")
    if not validate:
        return SKIP
    result = run(validate, path)
    failures = []
    if result.returncode != 0 or result.stdout.strip():
        failures.append("desktop-file-validate reports problems")
    text = Path(path).read_text(encoding="utf-8")
    for line in ("Exec=kovela %F", "Name=Kovela", "Name[de]=Kovela", "Icon=kovela",
                 "MimeType=application/vnd.kovela.project;application/vnd.kovela.project+json;application/json;"):
        if line not in text.splitlines():
            failures.append(f"no line {line}")
    return report(failures)


def check_metainfo(path):
    appstream = tool("appstreamcli", "appstream")
    if not appstream:
        return SKIP
    result = run(appstream, "validate", "--no-net", path)
    return report([] if result.returncode == 0 else ["appstreamcli validate failed"])


def check_mime(path):
    update = tool("update-mime-database", "shared-mime-info")
    if not update:
        return SKIP
    with tempfile.TemporaryDirectory(prefix="kovela-mime-") as temp:
        packages = Path(temp) / "mime" / "packages"
        packages.mkdir(parents=True)
        shutil.copy(path, packages / "kovela.xml")
        result = run(update, "-V", Path(temp) / "mime")
        failures = []
        if result.returncode != 0 or "error" in (result.stdout + result.stderr).lower():
            failures.append("update-mime-database refused the package")
        globs = (Path(temp) / "mime" / "globs2").read_text(encoding="utf-8").splitlines()
        for entry in (":application/vnd.kovela.project:*.kovela", ":application/vnd.kovela.project+json:*.kovela.json"):
            if not any(line.endswith(entry) for line in globs):
                failures.append(f"no glob {entry}")
        subclasses = (Path(temp) / "mime" / "subclasses").read_text(encoding="utf-8").splitlines()
        for entry in ("application/vnd.kovela.project inode/directory",
                      "application/vnd.kovela.project+json application/json"):
            if entry not in subclasses:
                failures.append(f"no subclass {entry}")
    return report(failures)


def check_man(pages):
    groff = tool("groff", "groff-base")
    if not groff:
        return SKIP
    failures = []
    for page in pages:
        result = run(groff, "-K", "utf8", "-man", "-Tutf8", "-ww", "-z", page)
        if result.returncode != 0 or result.stderr.strip():
            failures.append(f"{page}: groff warns")
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAILED", failure)
    return 1 if failures else 0


def main():
    checks = {"layout": lambda a: check_layout(a[0]), "desktop": lambda a: check_desktop(a[0]),
              "metainfo": lambda a: check_metainfo(a[0]), "mime": lambda a: check_mime(a[0]),
              "man": check_man}
    if len(sys.argv) < 3 or sys.argv[1] not in checks:
        print(__doc__)
        return 2
    return checks[sys.argv[1]](sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
