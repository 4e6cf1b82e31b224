# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# The commands users type. Each one sets up what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup build run test package icons sanitize asan tsan bench lint format clean windows \
        windows-test windows-lint release release-check web web-lint web-run web-test bench-web

all: build

setup:
	@scripts/setup

build: setup
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

run: build
	@scripts/run build/app/varnel

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

# build/varnel_<version>_amd64.deb, from the build above.
package: build
	cmake --build build --target package

# Rewrites the icon files in res/ from the icon group's images.
icons: setup
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target varnel_icons
	build/packaging/varnel_icons res

asan: setup
	cmake -S . -B build-asan -DVARNEL_SANITIZE=address $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir build-asan --output-on-failure -j $(JOBS)

tsan: setup
	cmake -S . -B build-tsan -DVARNEL_SANITIZE=thread $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
	    ctest --test-dir build-tsan --output-on-failure -j $(JOBS)

sanitize: asan tsan

bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVARNEL_BUILD_TESTS=OFF -DVARNEL_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do if [ -x "$$b" ]; then "$$b" || exit 1; fi; done
	bench/against_floor.sh build-bench

# The web build against the floor of a plain page, and the game with a crowd, in headless
# Chromium (docs/benchmarks.md).
bench-web: web
	@scripts/setup web
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS) --target varnel_crowd
	bench/against_floor_web.sh build-web/site build-web/bench/crowd/module

# Every file says its licence (REUSE), the translations' template is what the sources give, no include or link cycle, Qt and <windows.h> only in their own folders,
# no thread_local that cooperative threads would share unsaid, then clang-tidy over every source. Needs a configured build only
# (compile commands and link lines), with the benchmarks so that they are checked too.
lint: setup
	reuse lint --quiet
	scripts/po-template --check
	cmake -S . -B build-lint -DVARNEL_BUILD_BENCH=ON $(CMAKE_FLAGS) > /dev/null
	scripts/include-cycles
	scripts/window-system-includes
	scripts/thread-locals
	scripts/link-cycles build-lint
	scripts/lint build-lint $(JOBS)

# varnel.exe for Windows, cross-built with mingw-w64, with the frame rate's benchmark
# (bench/wine-frame-rate.sh), and its tests under Wine in an X server of their own, large enough
# for the dialog at 200 %, all in the Wine prefixes made for the run: one at 96 dpi, and one at
# each other resolution that the tests ask for.
windows:
	@scripts/setup windows
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVARNEL_BUILD_BENCH=ON \
	    $(CMAKE_FLAGS)
	cmake --build build-windows -j $(JOBS)

windows-test: windows
	scripts/e2e-xvfb --screen 1280x1024 scripts/wine-run --session \
	    ctest --test-dir build-windows --output-on-failure -j 1

# The Win32 backend and its tests, which only the Windows build compiles, through clang-tidy.
windows-lint: windows
	scripts/lint build-windows $(JOBS)

# The game in a web browser: build-web/site/ holds the page, the module and the dialog font, as
# plain files for any folder of any web server. Debian's Emscripten runs its
# JavaScript steps with the node on the path, which finds their modules in /usr/share/nodejs.
web:
	@scripts/setup web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web $(CMAKE_FLAGS)
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# The web backend, which only the web build compiles, through clang-tidy.
web-lint: web
	scripts/lint build-web $(JOBS)

# dist/: the Debian package, the Windows zip, the web zip, the source tarball and SHA256SUMS of
# the committed HEAD, built from the source tarball; release-check builds it twice and compares
# the bytes.
release:
	@scripts/setup release
	scripts/release $(JOBS)

release-check:
	@scripts/setup release
	scripts/release-check

# The web build's site, served on 127.0.0.1 (a free port, or PORT=n) as plain files, as any host
# serves it; it prints the address to open.
web-run: web
	scripts/web-serve build-web/site $(if $(PORT),--port $(PORT))

# The web build played in headless Chromium (Debian's, driven by playwright-core), and one whole
# game each in Firefox ESR (Debian's, driven by puppeteer-core over WebDriver BiDi) and in WebKitGTK
# (Debian's MiniBrowser under Xvfb, driven by WebKitWebDriver over classic WebDriver), one browser
# at a time, on the tests' site: the same page with the program built with assertions. The web
# backend's browser-free logic is tested natively, in make test.
web-test: web
	@scripts/setup web
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS) --target varnel_test_site
	cd tests/platform/web/e2e && node --test --test-concurrency=1 *.test.js

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build build-asan build-tsan build-bench build-lint build-windows build-web build-release dist
