# Set-up on a fresh Debian machine, build, run and test.
# The Python module sparn (pybind11 over the engines) and its tests: pytest
# under Debian's python3, with GDAL, xarray, rioxarray and dask.distributed.
PYTHON_PACKAGES := pybind11-dev python3-dev python3-numpy python3-pytest python3-xarray python3-dask \
                   python3-distributed python3-rioxarray python3-gdal
# The Processing provider's tests run QGIS (qgis_process.bin, and the desktop under Xvfb).
QGIS_PACKAGES := qgis python3-qgis qgis-providers
DEBIAN_PACKAGES := cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev zlib1g-dev libgdal-dev \
                   gdal-bin console-setup-linux xvfb xdotool xauth clang-format $(PYTHON_PACKAGES) $(QGIS_PACKAGES)
# The tests compare sparn-convert with gdal_translate (gdal-bin, above); the
# benchmarks also compare with OpenCV (C++ and python), Orfeo ToolBox and
# GRASS, which the tests do not need.
BENCH_PACKAGES := libopencv-dev python3-gdal python3-numpy python3-opencv otb-bin grass-core time
# CPack's Debian packages: dpkg-shlibdeps names the libraries the programs need.
# lintian checks the package (make deb-check).
DEB_PACKAGES := dpkg-dev file lintian
# The fuzz and soak targets also need clang with its sanitizer and libFuzzer runtimes.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev python3
# The web page: Debian's emscripten (its optimiser runs on node with Debian's acorn),
# and headless Chromium driven by Selenium for the browser tests (PIL reads the
# native pictures they compare the page's canvas with).
WEB_PACKAGES := emscripten node-acorn python3
WEB_TEST_PACKAGES := chromium chromium-driver python3-selenium python3-pil
WEB_PORT ?= 8000
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
SOAK_KEYS ?= 1000000
SOAK_SEED ?= 1

# The sub-makes of the CMake build would each announce the directory they enter.
MAKEFLAGS += --no-print-directory

.PHONY: deps bench-deps deb-deps fuzz-deps web-deps web-test-deps build release run test rebaseline bench install deb deb-check examples \
        fuzz soak web web-serve web-test web-test-faults format clean

# Installs those of the packages $(1) that are missing.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" -eq 0 ] || echo sudo ); \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEBIAN_PACKAGES))

bench-deps: deps
	$(call install_missing,$(BENCH_PACKAGES))

deb-deps: deps
	$(call install_missing,$(DEB_PACKAGES))

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

web-deps: deps
	$(call install_missing,$(WEB_PACKAGES))

web-test-deps: web-deps
	$(call install_missing,$(WEB_TEST_PACKAGES))

# The build's progress in a few lines; the whole log in build/dev/build.log,
# and its end shown when the build fails.
build: deps
	@echo "Configuring and building sparn in build/dev (a few minutes the first time) ..."
	@mkdir -p build/dev
	@cmake --preset dev >build/dev/build.log 2>&1 && cmake --build --preset dev -j $(JOBS) >>build/dev/build.log 2>&1 || \
	  { tail -40 build/dev/build.log; echo "The build failed; the whole log is build/dev/build.log."; exit 1; }
	@echo "Built: build/dev/src/sparn; build/dev/src/hosttools/sparn-convert, sparn-filter and sparn-calc."

run: build
	@echo "Starting sparn in build/dev/samples."
	@cd build/dev/samples && ../src/sparn

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev
	cmake --preset asan-ubsan >/dev/null
	cmake --build --preset asan-ubsan -j $(JOBS)
	ctest --preset asan-ubsan
	$(MAKE) web-test

# Rewrites the golden screen NAME (tests/acceptance/golden/NAME.txt or .png) from what the program shows now.
rebaseline: build
	@test -n "$(NAME)" || { echo "usage: make rebaseline NAME=screen (a name in tests/acceptance/golden)"; exit 2; }
	SPARN_REBASELINE=1 SPARN_REBASELINE_NAME=$(NAME) ctest --preset dev -L acceptance
	@ls tests/acceptance/golden/$(NAME).txt tests/acceptance/golden/$(NAME).png 2>/dev/null | grep -q . || \
	  { echo "no acceptance test shows a golden screen named $(NAME)"; exit 2; }
	git status --short tests/acceptance/golden

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

bench: bench-deps
	cmake --preset release -DSPARN_BENCH_OPENCV=ON >/dev/null
	cmake --build --preset release -j $(JOBS)
	build/release/bench/sparn_bench
	build/release/bench/sparn_filter_bench
	bench/convert_bench.sh build/release
	bench/engine_tools_bench.sh build/release
	bench/scene_engines_bench.sh build/release
	bench/qgis_bench.sh build/release
	/usr/bin/python3 bench/python_bench.py build/release
	bench/window_bench.sh build/release

# The lab exercises of examples/, run headless on the built samples; pictures in build/examples.
examples: build
	tools/run_examples.sh $(CURDIR)/build/dev $(CURDIR)/build/examples

# make install PREFIX=/usr DESTDIR=/tmp/stage
install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

deb: deb-deps release
	cd build/release && cpack -G DEB

# The package as Debian's own checker sees it: no error allowed.
deb-check: deb
	tools/check_deb.sh build/release/sparn_$$(sed -n 's/^project(sparn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_amd64.deb
	python=build/release/python3-sparn_$$(sed -n 's/^project(sparn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_amd64.deb; \
	  [ ! -f $$python ] || tools/check_python_deb.sh $$python

# libFuzzer over every reader, FUZZ_SECONDS each, under ASan and UBSan, in build/fuzz.
fuzz: fuzz-deps
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DSPARN_FUZZ=ON \
	  -DSPARN_WINDOW=OFF "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=address,undefined,fuzzer-no-link \
	  -fno-sanitize-recover=undefined -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target make_fuzz_seeds fuzz_embedded_image fuzz_separate_header \
	  fuzz_lut_palette fuzz_help_file fuzz_key_script fuzz_vga_palette fuzz_filter_input fuzz_second_file \
	  fuzz_header_text fuzz_add_constant fuzz_convert fuzz_geo_sidecar fuzz_tool_options
	tools/run_fuzz.sh build/fuzz $(FUZZ_SECONDS)

# Random sessions of SOAK_KEYS keys on the sanitizer build; failing scripts are
# shrunk into tests/reliability/data/soak_fixtures, which make test replays.
soak: fuzz-deps
	cmake --preset asan-ubsan >/dev/null
	cmake --build --preset asan-ubsan -j $(JOBS) --target sparn sparn_data
	python3 tools/soak.py --binary build/asan-ubsan/src/sparn --data build/asan-ubsan/data \
	  --samples build/asan-ubsan/samples --work build/soak --fixtures tests/reliability/data/soak_fixtures \
	  --keys $(SOAK_KEYS) --seed $(SOAK_SEED)

# The workbench as a web page in build/web: the build's own tools natively in
# build/web-host, then the PC and the system through emscripten in build/web-wasm.
# Emscripten's optimiser needs Debian's acorn. Its library cache is Debian's, built
# with the package and only read (frozen): no ports and nothing downloaded, and
# no need for it to be writable.
WEB_ENV := NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1
web: web-deps
	cmake -S . -B build/web-host -DCMAKE_BUILD_TYPE=Release -DSPARN_WINDOW=OFF -DSPARN_BENCH=OFF >/dev/null
	cmake --build build/web-host -j $(JOBS) --target font_embed help_build sample_scenes
	$(WEB_ENV) emcmake cmake -S . -B build/web-wasm -DCMAKE_BUILD_TYPE=Release \
	  -DSPARN_HOST_TOOLS_DIR=$(CURDIR)/build/web-host/tools -DSPARN_WEB_DIR=$(CURDIR)/build/web >/dev/null
	$(WEB_ENV) cmake --build build/web-wasm -j $(JOBS)

web-serve: web
	@echo "sparn at http://localhost:$(WEB_PORT)/ (Ctrl+C ends)"
	cd build/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The page in headless Chromium against the native headless runs of the same keys
# (Debian's python3, which has Debian's Selenium).
WEB_TEST_ARGS = --sparn build/dev/src/sparn --data build/dev/data --samples build/dev/samples --examples examples
web-test: web web-test-deps build
	/usr/bin/python3 tests/web/web_test.py --page build/web $(WEB_TEST_ARGS) --work build/web-test

# The checks of the checks: each planted fault of the page, in a copy of the
# built page, must make web-test fail.
web-test-faults: web web-test-deps build
	/usr/bin/python3 tests/web/planted_faults.py --page build/web $(WEB_TEST_ARGS) --work build/web-test-faults

format: deps
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
