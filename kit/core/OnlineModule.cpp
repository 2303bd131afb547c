#include "OnlineModule.h"

#include "KitLogging.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <dlfcn.h>
#include <link.h>
#include <mutex>

namespace QuendrelKit {

namespace {

// The run path (DT_RUNPATH, or the older DT_RPATH) written into the executable, with $ORIGIN expanded.
// dlopen() given a bare file name would search LD_LIBRARY_PATH first; the module comes only from where
// the build or the installation put it.
QStringList executableRunPath() {
    void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    link_map* program = nullptr;
    if (!self || dlinfo(self, RTLD_DI_LINKMAP, &program) != 0 || !program)
        return {};

    const ElfW(Dyn)* dynamic = program->l_ld;
    ElfW(Addr) strings = 0;
    ElfW(Addr) runPath = 0;
    ElfW(Addr) oldRunPath = 0;
    bool hasRunPath = false;
    bool hasOldRunPath = false;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB) {
            strings = entry->d_un.d_ptr;
        } else if (entry->d_tag == DT_RUNPATH) {
            runPath = entry->d_un.d_val;
            hasRunPath = true;
        } else if (entry->d_tag == DT_RPATH) {
            oldRunPath = entry->d_un.d_val;
            hasOldRunPath = true;
        }
    }
    if (!strings || (!hasRunPath && !hasOldRunPath))
        return {};
    // The loader turns the table's address into a loaded one where the dynamic section is writable; where
    // it is not, the address stays relative to the program's load address, and so lies below it.
    if (strings < program->l_addr)
        strings += program->l_addr;
    const char* text = reinterpret_cast<const char*>(strings + (hasRunPath ? runPath : oldRunPath));

    QStringList folders;
    for (QString folder : QString::fromLocal8Bit(text).split(u':', Qt::SkipEmptyParts)) {
        if (folder.contains(u'$')) {
            // $ORIGIN as the loader reads it: the folder of the program's file.
            const QString here = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
            if (here.isEmpty() || here == QLatin1String("."))
                continue;
            folder.replace(QLatin1String("${ORIGIN}"), here).replace(QLatin1String("$ORIGIN"), here);
            // $LIB, $PLATFORM and the like are not used by the build.
            if (folder.contains(u'$'))
                continue;
        }
        // A relative entry would be read from the working folder.
        if (folder.startsWith(u'/'))
            folders.append(folder);
    }
    return folders;
}

// Where the module is looked for: the run path's folders, then the folder the configured installation puts
// it in, for a package whose tools stripped the run path. Never the working folder, never a relative one.
QStringList moduleFolders() {
    QStringList folders = executableRunPath();
    const QString installed = QStringLiteral(QUENDRELKIT_ONLINE_MODULE_INSTALL_FOLDER);
    if (installed.startsWith(u'/') && !folders.contains(installed))
        folders.append(installed);
    return folders;
}

OnlineServices* openModule() {
    const QStringList folders = moduleFolders();
    QString reason;
    for (const QString& folder : folders) {
        const QString path = folder + u'/' + QLatin1String(OnlineModule::fileName);
        if (!QFile::exists(path))
            continue;
        // Never closed: Qt keeps the module's meta-objects and the network stack's threads to the end.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            reason = QString::fromLocal8Bit(dlerror());
            continue;
        }
        auto factory = reinterpret_cast<OnlineServicesFactory>(dlsym(handle, onlineServicesFactoryName));
        OnlineServices* services = factory ? factory(onlineInterfaceVersion) : nullptr;
        if (services)
            return services;
        reason = QStringLiteral("%1 is not this kit's module").arg(path);
    }
    if (reason.isEmpty())
        reason = QStringLiteral("no %1 in %2").arg(QLatin1String(OnlineModule::fileName), folders.join(u':'));
    qCWarning(KitLogger::network, "the online module cannot be opened, so nothing goes online: %s",
              qUtf8Printable(reason));
    return nullptr;
}

} // namespace

OnlineServices* OnlineModule::services() {
    static std::once_flag opened;
    static OnlineServices* services = nullptr;
    std::call_once(opened, [] { services = openModule(); });
    return services;
}

} // namespace QuendrelKit
