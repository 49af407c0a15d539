// The live map of Norvane GPS: OpenStreetMap tiles with one marker that the program moves.
//
// Query: w, h   the size of the map in pixels (the whole window when missing);
//        x, y   a fixed point to start on: x its latitude, y its longitude (the program sends
//               them that way round);
//        tiles  the tile address template ({z}, {x}, {y}); OpenStreetMap's when missing;
//        follow the program's position endpoint (same origin only), polled every 3 seconds
//               when the page shows in a browser that the program cannot script.
// Script: setposition(x, y, z) puts the marker at longitude x, latitude y, altitude z metres.
(function () {
  'use strict';
  var query = new URLSearchParams(window.location.search);
  function number(name) {
    var value = parseFloat(query.get(name));
    return isFinite(value) ? value : 0;
  }

  var element = document.getElementById('map');
  var width = number('w'), height = number('h');
  if (width > 0 && height > 0) {
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }

  var lat = number('x'), lon = number('y');
  var start = lat !== 0 && lon !== 0;
  var tiles = query.get('tiles') || 'https://tile.openstreetmap.org/{z}/{x}/{y}.png';
  var map = L.map(element, { zoomControl: true }).setView([lat, lon], start ? 15 : 2);
  L.tileLayer(tiles, {
    maxZoom: 19,
    attribution: '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors'
  }).addTo(map);
  L.Icon.Default.imagePath = 'images/';
  var marker = L.marker([lat, lon], { title: 'Position', keyboard: false }).addTo(map);
  var placed = start;

  // The position from the program: the marker moves; the map follows when the marker nears its
  // edge (and zooms in on the first real position).
  window.setposition = function (x, y, z) {
    x = Number(x);
    y = Number(y);
    z = Number(z);
    if (!isFinite(x) || !isFinite(y) || Math.abs(y) > 90 || Math.abs(x) > 360) return;
    var here = L.latLng(y, x);
    marker.setLatLng(here);
    marker.options.title = 'Position' + (isFinite(z) ? ' (' + z.toFixed(0) + ' m)' : '');
    if (marker.getElement()) marker.getElement().title = marker.options.title;
    if (!placed && (x !== 0 || y !== 0)) {
      map.setView(here, 15);
      placed = true;
    } else if (!map.getBounds().pad(-0.2).contains(here)) {
      map.panTo(here);
    }
  };

  // For scripts of the program (and tests): the map and its marker.
  window.livemap = { map: map, marker: marker };

  var follow = query.get('follow');
  if (follow) {
    var endpoint = new URL(follow, window.location.href);
    if (endpoint.origin === window.location.origin) {
      window.setInterval(function () {
        fetch(endpoint, { cache: 'no-store' })
          .then(function (answer) { return answer.ok ? answer.json() : null; })
          .then(function (p) { if (p) window.setposition(p.x, p.y, p.z); })
          .catch(function () {});
      }, 3000);
    }
  }
})();
