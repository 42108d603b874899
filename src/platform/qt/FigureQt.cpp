/*
 * Turns each Figura into pixels on screen. percorsoFigura names its SVG resource, renderer parses
 * that file once and keeps the renderer for the whole run, and pixmap rasterises it at the
 * target's size in device pixels and keeps the raster in QPixmapCache. disegnaFigura and
 * cursoreFigura both go through pixmap, so a drawing and a pointer of the same size and ratio
 * share one cached raster.
 */
#include "platform/qt/FigureQt.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>
#include <QtMath>

namespace velmo {

QString percorsoFigura(Figura f) {
  const char* nome = nullptr;
  switch (f) {
    case Figura::nessuna: return {};
    case Figura::tabelloneSenzaPartita: nome = "tabellone_senza_partita"; break;
    case Figura::tabelloneInPartita: nome = "tabellone_in_partita"; break;
    case Figura::pannello: nome = "pannello"; break;
    case Figura::cellaVuota: nome = "nessuna"; break;
    case Figura::pedinaGialla: nome = "pedina_gialla"; break;
    case Figura::pedinaRossa: nome = "pedina_rossa"; break;
    case Figura::frecciaNera: nome = "freccia_nera"; break;
    case Figura::frecciaRossa: nome = "freccia_rossa"; break;
    case Figura::vitaSi: nome = "vita_si"; break;
    case Figura::vitaNo: nome = "vita_no"; break;
    case Figura::manoAperta: nome = "mano_aperta"; break;
    case Figura::manoChiusa: nome = "mano_chiusa"; break;
    case Figura::link: nome = "link"; break;
    case Figura::logoVelmo: nome = "logo_velmo"; break;
    case Figura::coppa: nome = "coppa"; break;
    case Figura::avvioSfondo: nome = "avvio_sfondo"; break;
    case Figura::avvioLogo: nome = "avvio_logo"; break;
    case Figura::avvioFascia: nome = "avvio_fascia"; break;
    case Figura::avvioTavola: nome = "avvio_tavola"; break;
    case Figura::avvioNota: nome = "avvio_nota"; break;
    case Figura::sfondoInfo: nome = "sfondo_info"; break;
    case Figura::discoSpento: nome = "disco_spento"; break;
    case Figura::discoAcceso: nome = "disco_acceso"; break;
    case Figura::logoBrenvo: nome = "logo_brenvo"; break;
    case Figura::logoBrenvoAcceso: nome = "logo_brenvo_acceso"; break;
  }
  return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(nome));
}

namespace {

// One parsed renderer per picture for the whole run; a missing or broken
// file is remembered as null so it is neither retried nor reported twice.
QSvgRenderer* renderer(Figura f) {
  // Keyed by the enum's integer value. QPointer turns an entry to null if the application, which
  // owns the renderer, has already destroyed it.
  static QHash<int, QPointer<QSvgRenderer>> cache;
  const int chiave = static_cast<int>(f);
  // A hit returns what was stored, null included, so a missing picture costs one lookup per call.
  if (auto trovato = cache.constFind(chiave); trovato != cache.constEnd()) return trovato->data();
  QSvgRenderer* r = nullptr;
  const QString percorso = percorsoFigura(f);
  if (!percorso.isEmpty() && QFile::exists(percorso)) {
    // Owned by the application, so it goes with it rather than after it.
    r = new QSvgRenderer(percorso, QCoreApplication::instance());
    if (!r->isValid()) {
      delete r;
      r = nullptr;
    }
  }
  cache.insert(chiave, r);
  return r;
}

// The picture rasterised once per size in device pixels: repaints of the
// board then only copy pixels.
QPixmap pixmap(Figura f, QSize logica, qreal rapporto) {
  // Rounded up so the raster covers the whole logical rectangle: 33x33 logical at ratio 1.25 is
  // 41.25 device pixels, so 42x42.
  const QSize dispositivo(qCeil(logica.width() * rapporto), qCeil(logica.height() * rapporto));
  // A zero or negative width or height gives a null pixmap, which callers take as nothing to draw.
  if (dispositivo.isEmpty()) return {};
  QSvgRenderer* r = renderer(f);
  if (!r) return {};
  // Figure and device size make the key, e.g. "velmo:5:48x48". Two logical sizes that round to the
  // same device size share one entry.
  const QString chiave =
      QStringLiteral("velmo:%1:%2x%3").arg(static_cast<int>(f)).arg(dispositivo.width()).arg(dispositivo.height());
  QPixmap pm;
  // QPixmapCache may evict entries, and an evicted picture is simply rendered again here.
  if (!QPixmapCache::find(chiave, &pm)) {
    pm = QPixmap(dispositivo);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    r->render(&p, QRectF(QPointF(0, 0), QSizeF(dispositivo)));
    p.end();
    QPixmapCache::insert(chiave, pm);
  }
  // Set on the returned copy so the painter treats its device pixels as the logical size and does
  // not scale it up a second time.
  pm.setDevicePixelRatio(rapporto);
  return pm;
}

}  // namespace

void disegnaFigura(QPainter& pittore, const QRectF& dove, Figura f, qreal rapportoPixel) {
  if (f == Figura::nessuna) return;
  // The logical rectangle is rounded to whole pixels for the raster, then stretched back over the
  // exact `dove` when drawn.
  const QPixmap pm = pixmap(f, dove.size().toSize(), rapportoPixel);
  if (!pm.isNull()) pittore.drawPixmap(dove, pm, QRectF(pm.rect()));
}

QCursor cursoreFigura(Figura f, qreal rapportoPixel) {
  // 32x32 logical pixels, so at ratio 2 the pointer's raster is 64x64 device pixels.
  const QPixmap pm = pixmap(f, QSize(32, 32), rapportoPixel);
  if (pm.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(pm);  // hot spot in the middle, where the hands' palms are
}

}  // namespace velmo
