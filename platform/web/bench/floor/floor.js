// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The floor of the web build: the cheapest honest plain-JavaScript page that shows the game's
// animation, which the web benchmark (platform/web/bench/run.js) measures the game's page against.
// A 2D canvas of the field's size (309 x 232 dialog units at the base units 7 x 13); four ants
// that move as the game's do, a step every 10 ms and one more ant every ten seconds; every 20 ms
// only the boxes that the ants left and the boxes they now cover are repainted.
'use strict';

(() => {
    const FIELD = '#fafafa';
    const ANT = '#262626';
    const STEPS_PER_FRAME = 2;
    const STEPS_PER_NEW_ANT = 1000;
    const canvas = document.getElementById('field');
    const context = canvas.getContext('2d');
    const width = canvas.width;
    const height = canvas.height;

    // The game's generator (std::minstd_rand), so that the ants take comparable paths.
    let seed = 1;
    const random = () => (seed = (seed * 48271) % 2147483647);

    const ants = [];
    const addAnt = () => ants.push({x: random() % width, y: random() % height, heading: 0,
                                    steps: 0, box: null});

    // Forward by the truncated heading at speed 7, a clockwise turn of 0 to 9 steps of 0.0175 rad
    // on every third step, reflected when the centre leaves the field.
    function step(ant) {
        ant.x += Math.trunc(Math.cos(ant.heading) * 7);
        ant.y += Math.trunc(Math.sin(ant.heading) * 7);
        if (++ant.steps % 3 === 0) {
            ant.heading += (random() % 10) * 0.0175;
        }
        if (ant.x < 0 || ant.x > width) {
            ant.heading = 3.14 - ant.heading;
        }
        if (ant.y < 0 || ant.y > height) {
            ant.heading = 6.28 - ant.heading;
        }
    }

    // Three discs 4 across, centred 0, 5 and 10 ahead; the box around them.
    function discs(ant) {
        return [0, 5, 10].map((ahead) => [Math.trunc(Math.cos(ant.heading) * ahead + ant.x),
                                          Math.trunc(Math.sin(ant.heading) * ahead + ant.y)]);
    }

    function boxOf(points) {
        const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
        const left = Math.min(...xs) - 2, top = Math.min(...ys) - 2;
        return [left, top, Math.max(...xs) + 2 - left, Math.max(...ys) + 2 - top];
    }

    let steps = 0;
    function frame() {
        for (let i = 0; i < STEPS_PER_FRAME; i++) {
            if (++steps % STEPS_PER_NEW_ANT === 0) {
                addAnt();
            }
            ants.forEach(step);
        }
        // The boxes the ants leave, then every ant where it is now.
        context.fillStyle = FIELD;
        for (const ant of ants) {
            if (ant.box) {
                context.fillRect(...ant.box);
            }
        }
        context.fillStyle = ANT;
        for (const ant of ants) {
            const points = discs(ant);
            for (const [x, y] of points) {
                context.fillRect(x - 1, y - 2, 2, 4);
                context.fillRect(x - 2, y - 1, 4, 2);
            }
            ant.box = boxOf(points);
        }
    }

    context.fillStyle = FIELD;
    context.fillRect(0, 0, width, height);
    for (let i = 0; i < 4; i++) {
        addAnt();
    }
    setInterval(frame, 20);
})();
